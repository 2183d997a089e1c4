/*
 * Keeps a container's ordered child list and carries rendering, hit tests, stage changes and cache
 * release down through it. The list and the children's m_parent are kept in step, and an edit of
 * the list is followed by markChanged() and then childrenChanged(). Drawing goes from index 0 up
 * and hit tests from the last index down, so what is drawn on top is found first. ADDED is sent
 * once the child is linked, REMOVED while it still is.
 */
#include "runtime/display/DisplayObjectContainer.h"
#include <algorithm>
#include "runtime/display/DisplayEvent.h"

namespace rt {

// Children are shared and can outlive the container, so their raw back pointers are cleared; no
// REMOVED is sent.
DisplayObjectContainer::~DisplayObjectContainer() {
    for (auto& c : m_children) c->m_parent = nullptr;
}

void DisplayObjectContainer::forgetStage(DisplayObject& object) {
    object.m_stage = nullptr;
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object))
        for (auto& child : c->m_children) forgetStage(*child);
}

DisplayObjectPtr DisplayObjectContainer::addChild(DisplayObjectPtr child) {
    return addChildAt(std::move(child), numChildren());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(DisplayObjectPtr child, int index) {
    if (!child || child.get() == this) return child;
    for (DisplayObject* p = this; p; p = p->m_parent)
        if (p == child.get()) return child; // would make a cycle
    // Already a child: it is only reordered, with no events. addChild() passes numChildren(), so
    // with 3 children index 3 becomes 2, the top.
    if (child->m_parent == this) {
        setChildIndex(child, std::min(index, numChildren() - 1));
        return child;
    }
    // Runs before the clamp, since REMOVED handlers may change this list too.
    if (child->m_parent) child->m_parent->removeChild(child);
    index = std::clamp(index, 0, numChildren());
    m_children.insert(m_children.begin() + index, child);
    child->m_parent = this;
    markChanged();
    childrenChanged();
    DisplayEvent added(DisplayEvent::ADDED, true);
    child->dispatchEvent(added);
    // The stage is looked up after the ADDED handlers have run, and only then does the child join
    // it.
    if (stage()) child->attachToStage(stage());
    return child;
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child) {
    int index = getChildIndex(child.get());
    return index < 0 ? nullptr : removeChildAt(index);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // A copy of the pointer keeps the child alive past the erase, so it can be returned.
    DisplayObjectPtr child = m_children[static_cast<size_t>(index)];
    DisplayEvent removed(DisplayEvent::REMOVED, true);
    child->dispatchEvent(removed);
    if (child->stage()) child->attachToStage(nullptr);
    // Handlers may have moved it already.
    auto it = std::find(m_children.begin(), m_children.end(), child);
    // If a handler has taken the child out, m_parent is left alone, as it may name a new parent by
    // now.
    if (it != m_children.end()) {
        m_children.erase(it);
        child->m_parent = nullptr;
        markChanged();
        childrenChanged();
    }
    return child;
}

void DisplayObjectContainer::removeChildren() {
    while (!m_children.empty()) removeChildAt(numChildren() - 1);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return m_children[static_cast<size_t>(index)];
}

// Looks at direct children only; of several with one name, the lowest wins.
DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    for (const auto& c : m_children)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int from = getChildIndex(child.get());
    if (from < 0) return;
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return;
    // The index counts in the finished list: moving A to 2 in A B C D leaves B C D, then gives B C
    // A D.
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + index, child);
    markChanged();
    childrenChanged();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int ia = getChildIndex(a.get()), ib = getChildIndex(b.get());
    if (ia < 0 || ib < 0 || ia == ib) return;
    std::swap(m_children[static_cast<size_t>(ia)], m_children[static_cast<size_t>(ib)]);
    markChanged();
    childrenChanged();
}

// An object contains itself; null is contained nowhere.
bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Bounds DisplayObjectContainer::contentBounds() const {
    Bounds b;
    for (const auto& c : m_children)
        if (c->visible()) b = b.united(c->localMatrix().apply(c->contentBounds()));
    return b;
}

// Unlike objectUnder(), this ignores alpha and the mouse flags and only answers whether something
// is hit.
bool DisplayObjectContainer::hitTestLocal(Point local, double tolerance) const {
    if (hitTestContent(local, tolerance)) return true;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const auto& c = *it;
        if (!c->visible()) continue;
        const Matrix m = c->localMatrix();
        if (!m.invertible()) continue;
        // The tolerance shrinks as the child grows: 6 units here are 3 in a child scaled by 2.
        if (c->hitTestLocal(m.inverted().apply(local), tolerance / m.maxScale())) return true;
    }
    return false;
}

DisplayObjectPtr DisplayObjectContainer::objectUnder(Point local, double tolerancePx) {
    const Matrix toStage = globalMatrix();
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        DisplayObjectPtr c = *it;
        if (!c->visible() || c->alpha() <= 0) continue;
        const Matrix m = c->localMatrix();
        // Squeezed flat (a turn edge-on, a scale of 0): it draws nothing to tap.
        if (!m.invertible()) continue;
        const Point inChild = m.inverted().apply(local);
        // The tolerance is given in stage pixels; in the child's units it is
        // taken along its most enlarged axis, so it never reaches further
        // than tolerancePx on the stage.
        const double scale = (toStage * m).maxScale();
        // With a child shown at 4 times its size, 20 stage pixels become 5 of its units.
        const double tolerance = scale > 0 ? tolerancePx / scale : 0;
        auto* container = dynamic_cast<DisplayObjectContainer*>(c.get());
        if (container && container->mouseChildren()) {
            // Passed on in stage pixels, because each level divides by its full scale to the
            // stage. Descendants are asked before the container's own drawing, and even when the
            // container itself has mouseEnabled off.
            if (auto hit = container->objectUnder(inChild, tolerancePx)) return hit;
            if (c->mouseEnabled() && container->hitTestContent(inChild, tolerance)) return c;
            continue;
        }
        // An object that takes no pointer input is transparent to it.
        if (!c->mouseEnabled()) continue;
        // Reached by plain objects and by containers with mouseChildren off, which are hit as one
        // piece and returned in place of their children.
        if (c->hitTestLocal(inChild, tolerance)) return c;
    }
    return nullptr;
}

void DisplayObjectContainer::renderSubtree(Renderer& renderer, const Matrix& m, double a) {
    // Own content comes first, so it lies beneath the children.
    draw(renderer, m, a);
    // Copy: a draw never changes the tree, but keep iteration safe all the same.
    auto children = m_children;
    for (auto& c : children) c->render(renderer, m, a);
}

void DisplayObjectContainer::attachToStage(Stage* stage) {
    // This object is handled before its children; removal takes the same path with a null stage.
    DisplayObject::attachToStage(stage);
    // A copy: stage handlers may change the children.
    for (const auto& c : std::vector<DisplayObjectPtr>(m_children)) c->attachToStage(stage);
}

void DisplayObjectContainer::releaseCachedBitmaps() {
    DisplayObject::releaseCachedBitmaps();
    for (const auto& c : m_children) c->releaseCachedBitmaps();
}

} // namespace rt
