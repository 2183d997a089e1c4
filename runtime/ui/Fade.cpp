/*
 * Blends the target's alpha from a start value to an end value.
 */
#include "runtime/ui/Fade.h"

namespace rt {

void Fade::begin(DisplayObject& target) { m_start = std::isnan(m_from) ? target.alpha() : m_from; }

void Fade::update(double t) {
    auto target = this->target();
    if (!target) return;
    const double from = std::isnan(m_from) ? m_start : m_from;
    // At the end m_to is set exactly, whatever the easing returns for 1.
    target->setAlpha(t >= 1 ? m_to : from + (m_to - from) * eased(t));
}

} // namespace rt
