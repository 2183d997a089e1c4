/*
 * Hands both layout passes to a layout object that points back to the group, and keeps that link
 * in step as layouts are swapped.
 */
#include "runtime/ui/Group.h"
#include "runtime/ui/BasicLayout.h"

namespace rt {

Group::Group() : m_layout(std::make_shared<BasicLayout>()) { m_layout->setTarget(this); }

Group::~Group() {
    // The layout is shared and may outlive the group, so its back pointer is cleared, unless
    // another group has taken it since.
    if (m_layout && m_layout->target() == this) m_layout->setTarget(nullptr);
}

void Group::setLayout(std::shared_ptr<LayoutBase> layout) {
    if (!layout) layout = std::make_shared<BasicLayout>();
    if (m_layout && m_layout->target() == this) m_layout->setTarget(nullptr);
    m_layout = std::move(layout);
    m_layout->setTarget(this);
    invalidateSize();
    invalidateDisplayList();
}

void Group::measure() {
    ++m_measures;
    m_layout->measure(*this);
}

void Group::updateDisplayList(double width, double height) {
    ++m_updates;
    m_layout->updateDisplayList(*this, width, height);
}

} // namespace rt
