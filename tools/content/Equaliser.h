#pragma once

#include <vector>

namespace content {

// A fixed change of a voice's spectral balance: a gain curve given at a few
// frequencies, laid on the samples by a linear-phase filter whose delay is
// taken out, so every sound stays where it was in time.
class Equaliser {
public:
    struct Point {
        double hz = 0;
        double db = 0;
    };

    // The curve runs straight between its points on the mel scale (as the ear
    // spaces pitches) and flat beyond the first and the last; it must be in
    // rising frequency. An empty curve leaves the samples as they are.
    static std::vector<float> apply(const std::vector<float>& samples, int rate, const std::vector<Point>& curve);

    // The curve's gain at a frequency, in dB.
    static double gainAt(const std::vector<Point>& curve, double hz);
};

} // namespace content
