/*
 * Keeps one display tree node's transform, alpha and visibility, and uses them to draw it, measure
 * it and hit-test it. Setters that change a value raise revision counters up the parent chain, and
 * the bitmap cache compares the content counter to know when its bitmap is stale. render() tries
 * that cache first and otherwise draws the subtree directly. In matrix products the right-hand
 * factor applies first.
 */
#include "runtime/display/DisplayObject.h"
#include <cmath>
#include "runtime/display/BitmapCache.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Renderer.h"

namespace rt {

DisplayObject::DisplayObject() = default;
DisplayObject::~DisplayObject() = default;

// For a change in what the object itself draws: its own bitmap and those of its ancestors all
// become stale.
void DisplayObject::markChanged() {
    for (DisplayObject* o = this; o; o = o->m_parent) {
        ++o->m_revision;
        ++o->m_contentRevision;
    }
}

// The object's own content revision stays put, because its bitmap is made without its own
// transform and alpha and can be reused. Its ancestors' bitmaps show it in its former state, so
// their content revisions rise.
void DisplayObject::markMoved() {
    ++m_revision;
    for (DisplayObject* o = m_parent; o; o = o->m_parent) {
        ++o->m_revision;
        ++o->m_contentRevision;
    }
}

void DisplayObject::setX(double v) { if (v != m_x) { m_x = v; markMoved(); } }
void DisplayObject::setY(double v) { if (v != m_y) { m_y = v; markMoved(); } }
void DisplayObject::setPosition(double x, double y) { setX(x); setY(y); }
void DisplayObject::setScaleX(double v) { if (v != m_scaleX) { m_scaleX = v; markMoved(); } }
void DisplayObject::setScaleY(double v) { if (v != m_scaleY) { m_scaleY = v; markMoved(); } }
void DisplayObject::setRotation(double d) { if (d != m_rotation) { m_rotation = d; markMoved(); } }
void DisplayObject::setPivot(double px, double py) {
    if (px == m_pivotX && py == m_pivotY) return;
    m_pivotX = px;
    m_pivotY = py;
    markMoved();
}
void DisplayObject::setAlpha(double v) {
    // Clamped before the comparison, so setting 1.5 on an opaque object counts as no change.
    v = std::clamp(v, 0.0, 1.0);
    if (v != m_alpha) { m_alpha = v; markMoved(); }
}
void DisplayObject::setVisible(bool v) { if (v != m_visible) { m_visible = v; markMoved(); } }

void DisplayObject::setCacheAsBitmap(bool on) {
    if (on == cacheAsBitmap()) return;
    // Switching off destroys the bitmap and the build count with the cache; switching on starts
    // empty, and the bitmap is made at a later render().
    m_cache = on ? std::make_unique<BitmapCache>() : nullptr;
    markMoved();
}

std::uint64_t DisplayObject::bitmapCacheBuilds() const { return m_cache ? m_cache->builds() : 0; }
void DisplayObject::releaseCachedBitmaps() {
    if (m_cache) m_cache->release();
}

bool DisplayObject::holdsCachedBitmap() const { return m_cache && m_cache->holdsBitmap(); }

Matrix DisplayObject::localMatrix() const {
    // The pivot ends up at x, y: with pivot 10, scale 2, x 100 and no rotation, local 15 becomes
    // (15 - 10) * 2 + 100 = 110.
    return Matrix::translation(m_x, m_y) * Matrix::rotationDegrees(m_rotation) *
           Matrix::scaling(m_scaleX, m_scaleY) * Matrix::translation(-m_pivotX, -m_pivotY);
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = localMatrix();
    for (const DisplayObject* p = m_parent; p; p = p->m_parent) m = p->localMatrix() * m;
    return m;
}

Bounds DisplayObject::boundsIn(const DisplayObject* space) const {
    Matrix toSpace = globalMatrix();
    // Goes up to the root and back down, so space need not be an ancestor, but it must hang under
    // the same root. A null space leaves the bounds in the root's outer coordinates.
    if (space) toSpace = space->globalMatrix().inverted() * toSpace;
    return toSpace.apply(contentBounds());
}

double DisplayObject::width() const { return localMatrix().apply(contentBounds()).width; }
double DisplayObject::height() const { return localMatrix().apply(contentBounds()).height; }

void DisplayObject::setWidth(double w) {
    double current = contentBounds().width;
    // The scale comes from the untransformed content: content 50 wide and w 100 give scaleX 2.
    // Empty content keeps its scale, as there is nothing to divide by.
    if (current > 0) setScaleX(w / current);
}

void DisplayObject::setHeight(double h) {
    double current = contentBounds().height;
    if (current > 0) setScaleY(h / current);
}

void DisplayObject::removeFromParent() {
    // Needs the object to be owned by a shared_ptr; the temporary one also keeps it alive until
    // removeChild() returns.
    if (m_parent) m_parent->removeChild(shared_from_this());
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    const Matrix toStage = globalMatrix();
    if (!toStage.invertible()) return false; // squeezed flat: nothing drawn
    // The point is brought into local coordinates, so a turned object is tested against its own
    // upright box.
    Point local = toStage.inverted().apply(Point{stageX, stageY});
    if (!shapeFlag) return contentBounds().contains(local);
    return hitTestLocal(local, 0);
}

bool DisplayObject::hitTestLocal(Point local, double tolerance) const {
    Bounds b = contentBounds();
    // Grows the box on all four sides: 0 to 10 with tolerance 2 becomes -2 to 12.
    return Bounds{b.x - tolerance, b.y - tolerance, b.width + 2 * tolerance, b.height + 2 * tolerance}.contains(local);
}

void DisplayObject::render(Renderer& renderer, const Matrix& parentToScreen, double parentAlpha) {
    if (!m_visible) return;
    double alpha = parentAlpha * m_alpha;
    // Leaves before the cache is asked, so a fully faded object never costs a bitmap.
    if (alpha <= 0) return;
    const Matrix toScreen = parentToScreen * localMatrix();
    if (m_cache && m_cache->render(*this, renderer, toScreen, alpha)) return;
    renderSubtree(renderer, toScreen, alpha);
}

void DisplayObject::attachToStage(Stage* stage) {
    // Attaching to the same stage again sends no events; going straight to another stage sends the
    // removal first, then the addition.
    if (stage == m_stage) return;
    if (m_stage) {
        // Sent while stage() still answers, so handlers can unsubscribe from it.
        DisplayEvent e(DisplayEvent::REMOVED_FROM_STAGE);
        dispatchEvent(e);
        m_stage = nullptr;
        // A cached bitmap is the size of what it shows (a page's background is
        // the whole screen): one kept by every object that has left the
        // stage (each page of the book once read) would grow without bound.
        if (m_cache) m_cache->release();
    }
    if (stage) {
        // Set before the event goes out, so handlers already find the new stage.
        m_stage = stage;
        DisplayEvent e(DisplayEvent::ADDED_TO_STAGE);
        dispatchEvent(e);
    }
}

EventDispatcher* DisplayObject::bubbleParent() const { return m_parent; }

} // namespace rt
