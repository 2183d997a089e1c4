/*
 * Answers the sizing questions layouts ask about an element. A UIComponent gives its own layout
 * values; any other display object reports its current size as preferred, minimum and maximum
 * alike, has no percentage and is always included. setElementSize() writes a result back, and
 * invalidateTarget() marks the group for measuring and layout.
 */
#include "runtime/ui/LayoutBase.h"
#include <cmath>
#include "runtime/ui/Group.h"
#include "runtime/ui/UIComponent.h"

namespace rt {

namespace {
const UIComponent* asComponent(const DisplayObject& e) { return dynamic_cast<const UIComponent*>(&e); }
} // namespace

bool LayoutBase::included(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? c->includeInLayout() : true;
}
double LayoutBase::preferredWidth(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? c->getExplicitOrMeasuredWidth() : e.width();
}
double LayoutBase::preferredHeight(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? c->getExplicitOrMeasuredHeight() : e.height();
}
double LayoutBase::minWidthOf(const DisplayObject& e) {
    const auto* c = asComponent(e);
    // An explicit width stands in for the minimum: with 120 set and a minimum of 50 the result is
    // 120. NaN means no explicit width is set.
    return c ? (std::isnan(c->explicitWidth()) ? c->minWidth() : c->explicitWidth()) : e.width();
}
double LayoutBase::minHeightOf(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? (std::isnan(c->explicitHeight()) ? c->minHeight() : c->explicitHeight()) : e.height();
}
double LayoutBase::maxWidthOf(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? c->maxWidth() : e.width();
}
double LayoutBase::maxHeightOf(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? c->maxHeight() : e.height();
}
double LayoutBase::percentWidthOf(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? c->percentWidth() : UIComponent::NONE;
}
double LayoutBase::percentHeightOf(const DisplayObject& e) {
    const auto* c = asComponent(e);
    return c ? c->percentHeight() : UIComponent::NONE;
}

void LayoutBase::setElementSize(DisplayObject& e, double w, double h) {
    // Only components are resized by layouts; pictures and text keep their own size.
    if (auto* c = dynamic_cast<UIComponent*>(&e)) c->setActualSize(w, h);
}

void LayoutBase::invalidateTarget() {
    // A layout not attached to a group has nothing to refresh.
    if (!m_target) return;
    m_target->invalidateSize();
    m_target->invalidateDisplayList();
}

} // namespace rt
