/*
 * Holds the curves too long for the header and turns a curve's name into a plain function pointer,
 * so callers can keep the pointer and skip the string comparisons.
 */
#include "runtime/display/Easing.h"
#include <cmath>
#include <numbers>

namespace rt {

double Easing::sineInOut(double t) {
    // Past the end the curve stays at 1. Halfway, at t = 0.5, the cosine is about 0 and the result
    // about 0.5.
    if (t >= 1) return 1;
    return -(std::cos(std::numbers::pi * t) - 1) / 2;
}

double Easing::backOut(double t) {
    constexpr double c1 = 1.70158, c3 = c1 + 1;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // With u running from -1 to 0, the squared term lifts the curve above 1 before the end: t =
    // 0.5 gives 1 - 0.338 + 0.425, about 1.09.
    double u = t - 1;
    return 1 + c3 * u * u * u + c1 * u * u;
}

Easing::Function Easing::byName(const std::string& name) {
    if (name == "linear") return &linear;
    if (name == "in") return &quadIn;
    if (name == "out") return &quadOut;
    if (name == "inOut") return &quadInOut;
    if (name == "cubicIn") return &cubicIn;
    if (name == "cubicOut") return &cubicOut;
    if (name == "cubicInOut") return &cubicInOut;
    if (name == "sineInOut") return &sineInOut;
    if (name == "backOut") return &backOut;
    return nullptr;
}

} // namespace rt
