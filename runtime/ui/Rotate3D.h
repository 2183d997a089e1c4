#pragma once
#include "runtime/ui/Effect.h"

namespace rt {

// A turn about the vertical axis through the target's centre, drawn as the
// flat projection of the turn (the width shrinks by the cosine of the angle
// and the picture shows mirrored past 90 degrees; no perspective). The
// target's scale and position are restored to the turn's end state exactly.
class Rotate3D : public Effect {
public:
    Rotate3D() { setDuration(1.0); }

    double angleYFrom() const { return m_from; }
    double angleYTo() const { return m_to; }
    void setAngleYFrom(double degrees) { m_from = degrees; }
    void setAngleYTo(double degrees) { m_to = degrees; }
    // The angle shown now.
    double angleY() const { return m_angle; }

    void update(double t) override;
    // cos of an angle in degrees, exact at the quarter turns.
    static double cosDegrees(double degrees);

protected:
    void begin(DisplayObject& target) override;

private:
    double m_from = 0, m_to = 360;
    double m_angle = 0;
    double m_baseX = 0, m_baseScaleX = 1, m_centre = 0;
};

} // namespace rt
