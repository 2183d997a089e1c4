/*
 * Keeps a component's sizes and carries out its deferred validation. Setters record a request and
 * raise an invalid flag, which queues the component with LayoutManager; the validate methods later
 * clear the flag and call the matching hook: commitProperties(), measure() or updateDisplayList().
 * Nothing is queued until attachToStage() has initialised the component. Explicit, percentage and
 * measured sizes are wishes, while m_width and m_height hold the size in force, written by
 * setActualSize().
 */
#include "runtime/ui/UIComponent.h"
#include <algorithm>
#include "runtime/core/EventLoop.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/Effect.h"
#include "runtime/ui/LayoutManager.h"

namespace rt {

namespace {
// NaN marks an unset size and never equals itself, so plain == would take setting NONE over NONE
// for a change and invalidate again.
bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
} // namespace

UIComponent::UIComponent() = default;
UIComponent::~UIComponent() = default;

int UIComponent::nestLevel() const {
    int level = 0;
    for (const DisplayObject* p = parent(); p; p = p->parent()) ++level;
    return level;
}

void UIComponent::attachToStage(Stage* stage) {
    // Only the first arrival on a stage builds the component; a null stage, a later arrival or a
    // nested call during the first goes straight to the base class.
    if (!stage || m_initialized || m_initializing) {
        DisplayObjectContainer::attachToStage(stage);
        return;
    }
    m_initializing = true;
    {
        ComponentEvent e(ComponentEvent::PREINITIALIZE);
        dispatchEvent(e);
    }
    createChildren();
    DisplayObjectContainer::attachToStage(stage); // the children initialise here
    m_initializing = false;
    // Must be set before the invalidations below, which do nothing on an uninitialised component.
    // They also make up for requests ignored during createChildren().
    m_initialized = true;
    {
        ComponentEvent e(ComponentEvent::INITIALIZE);
        dispatchEvent(e);
    }
    m_creationPending = true;
    invalidateProperties();
    invalidateSize();
    invalidateDisplayList();
    LayoutManager::instance().creationPending(*this);
}

void UIComponent::childrenChanged() {
    invalidateSize();
    invalidateDisplayList();
}

void UIComponent::invalidateProperties() {
    // A raised flag means the component is already queued, so repeated calls before validation add
    // nothing.
    if (!m_initialized || m_invalidProperties) return;
    m_invalidProperties = true;
    LayoutManager::instance().invalidateProperties(*this);
}

void UIComponent::invalidateSize() {
    if (!m_initialized || m_invalidSize) return;
    m_invalidSize = true;
    LayoutManager::instance().invalidateSize(*this);
}

void UIComponent::invalidateDisplayList() {
    if (!m_initialized || m_invalidDisplayList) return;
    m_invalidDisplayList = true;
    LayoutManager::instance().invalidateDisplayList(*this);
}

void UIComponent::invalidateParentSizeAndDisplayList() {
    if (auto* p = dynamic_cast<UIComponent*>(parent())) {
        p->invalidateSize();
        p->invalidateDisplayList();
    } else {
        // Not laid out by a parent: it sizes itself.
        invalidateSize();
        invalidateDisplayList();
    }
}

void UIComponent::validateNow() { LayoutManager::instance().validateNow(); }

void UIComponent::callLater(std::function<void()> fn) {
    // Without a current event loop fn is dropped, not run.
    if (EventLoop::hasCurrent()) EventLoop::current().callNextUpdate(std::move(fn), this);
}

void UIComponent::setWidth(double w) {
    if (same(w, m_explicitW)) return;
    m_explicitW = w;
    if (!std::isnan(w)) {
        m_percentW = NONE;
        // Applied at once, so width() is right before the next pass: setWidth(200) on a component
        // at 50 percent clears the percentage and width() gives 200. NONE leaves the current width
        // standing.
        setActualSize(w, m_height);
    }
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setHeight(double h) {
    if (same(h, m_explicitH)) return;
    m_explicitH = h;
    if (!std::isnan(h)) {
        m_percentH = NONE;
        setActualSize(m_width, h);
    }
    invalidateSize();
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setPercentWidth(double p) {
    if (same(p, m_percentW)) return;
    m_percentW = p;
    if (!std::isnan(p)) m_explicitW = NONE;
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setPercentHeight(double p) {
    if (same(p, m_percentH)) return;
    m_percentH = p;
    if (!std::isnan(p)) m_explicitH = NONE;
    invalidateParentSizeAndDisplayList();
}

void UIComponent::setIncludeInLayout(bool v) {
    if (v == m_includeInLayout) return;
    m_includeInLayout = v;
    invalidateParentSizeAndDisplayList();
}

double UIComponent::minWidth() const { return std::isnan(m_explicitMinW) ? m_measuredMinW : m_explicitMinW; }
double UIComponent::minHeight() const { return std::isnan(m_explicitMinH) ? m_measuredMinH : m_explicitMinH; }

double UIComponent::getExplicitOrMeasuredWidth() const {
    if (!std::isnan(m_explicitW)) return m_explicitW;
    // std::clamp needs a low bound not above the high one, so the minimum wins over a smaller
    // maximum: measured 50, minimum 200 and maximum 100 give 200. An explicit width skips these
    // limits.
    return std::clamp(m_measuredW, minWidth(), std::max(minWidth(), m_maxW));
}

double UIComponent::getExplicitOrMeasuredHeight() const {
    if (!std::isnan(m_explicitH)) return m_explicitH;
    return std::clamp(m_measuredH, minHeight(), std::max(minHeight(), m_maxH));
}

void UIComponent::setActualSize(double w, double h) {
    if (w == m_width && h == m_height) return;
    m_width = w;
    m_height = h;
    markChanged();
    invalidateDisplayList();
}

Bounds UIComponent::contentBounds() const {
    return Bounds{0, 0, m_width, m_height}.united(DisplayObjectContainer::contentBounds());
}

void UIComponent::validateProperties() {
    if (!m_invalidProperties) return;
    // Cleared before the hook runs, so an invalidation made inside commitProperties() queues the
    // component anew.
    m_invalidProperties = false;
    commitProperties();
}

bool UIComponent::validateSize() {
    if (!m_invalidSize) return false;
    m_invalidSize = false;
    const double w = m_measuredW, h = m_measuredH, mw = m_measuredMinW, mh = m_measuredMinH;
    // One unset axis is enough to measure. With both explicit the old measured values stand, so
    // changed is false and the parent is left alone.
    if (std::isnan(m_explicitW) || std::isnan(m_explicitH)) measure();
    const bool changed = w != m_measuredW || h != m_measuredH || mw != m_measuredMinW || mh != m_measuredMinH;
    if (dynamic_cast<UIComponent*>(parent())) {
        if (changed) {
            auto* p = static_cast<UIComponent*>(parent());
            p->invalidateSize();
            p->invalidateDisplayList();
        }
    } else if (std::isnan(m_percentW) && std::isnan(m_percentH)) {
        // No component parent will size it, so it takes its own preferred size, unless either axis
        // has a percentage.
        setActualSize(getExplicitOrMeasuredWidth(), getExplicitOrMeasuredHeight());
    }
    return changed;
}

void UIComponent::validateDisplayList() {
    if (!m_invalidDisplayList) return;
    m_invalidDisplayList = false;
    updateDisplayList(m_width, m_height);
    ComponentEvent e(ComponentEvent::UPDATE_COMPLETE);
    if (hasEventListener(ComponentEvent::UPDATE_COMPLETE)) dispatchEvent(e);
}

} // namespace rt
