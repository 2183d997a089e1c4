#pragma once
#include <string>

namespace rt {

// Easing curves over t from 0 to 1, each with f(0) = 0 and f(1) = 1 exactly,
// shared by timeline segments and tweens.
class Easing {
public:
    using Function = double (*)(double);

    static double linear(double t) { return t; }
    static double quadIn(double t) { return t * t; }
    static double quadOut(double t) { return t * (2 - t); }
    static double quadInOut(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
    static double cubicIn(double t) { return t * t * t; }
    static double cubicOut(double t) { double u = t - 1; return u * u * u + 1; }
    static double cubicInOut(double t) {
        return t < 0.5 ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    }
    static double sineInOut(double t);
    // Overshoots a little before settling (buttons popping in).
    static double backOut(double t);

    // The clip format's names: "linear", "in", "out", "inOut"; tweens also take
    // "cubicIn", "cubicOut", "cubicInOut", "sineInOut", "backOut". Null when unknown.
    static Function byName(const std::string& name);
};

} // namespace rt
