#include "runtime/ui/Rotate3D.h"
#include <cmath>
#include <numbers>

namespace rt {

double Rotate3D::cosDegrees(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360;
    if (d == 0) return 1;
    if (d == 90 || d == 270) return 0;
    if (d == 180) return -1;
    return std::cos(d * std::numbers::pi / 180.0);
}

void Rotate3D::begin(DisplayObject& target) {
    m_baseScaleX = target.scaleX(); // the flat scale at rest
    m_baseX = target.x();
    const Bounds b = target.contentBounds();
    m_centre = b.x + b.width / 2 - target.pivotX();
}

void Rotate3D::update(double t) {
    auto target = this->target();
    if (!target) return;
    m_angle = t >= 1 ? m_to : m_from + (m_to - m_from) * eased(t);
    const double sx = m_baseScaleX * cosDegrees(m_angle);
    target->setScaleX(sx);
    // Keep the centre where it was: x + centre * scale stays the same.
    target->setX(m_baseX + m_centre * (m_baseScaleX - sx));
}

} // namespace rt
