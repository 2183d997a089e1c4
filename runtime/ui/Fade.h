#pragma once
#include <cmath>
#include "runtime/ui/Effect.h"

namespace rt {

// Fades the target's alpha from alphaFrom (its alpha at play() when unset) to alphaTo.
class Fade : public Effect {
public:
    Fade() = default;
    Fade(double alphaFrom, double alphaTo, double seconds) : m_from(alphaFrom), m_to(alphaTo) { setDuration(seconds); }

    double alphaFrom() const { return m_from; }
    double alphaTo() const { return m_to; }
    void setAlphaFrom(double a) { m_from = a; }
    void setAlphaTo(double a) { m_to = a; }

    void update(double t) override;

protected:
    void begin(DisplayObject& target) override;

private:
    double m_from = std::nan("");
    double m_to = 1;
    double m_start = 0;
};

} // namespace rt
