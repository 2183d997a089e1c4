#include "Equaliser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace content {

namespace {

constexpr double PI = 3.14159265358979323846;
// 255 taps: at 16 kHz the curve is followed in steps of about 63 Hz, fine
// enough for the lowest point of a voice's balance, and the filter reaches
// 8 ms either side of a sound, well inside the quiet kept around speech.
constexpr int HALF_TAPS = 127;
constexpr int BINS = 1024;

double mel(double hz) { return 2595.0 * std::log10(1.0 + hz / 700.0); }

} // namespace

double Equaliser::gainAt(const std::vector<Point>& curve, double hz)
{
    if (curve.empty()) {
        return 0;
    }
    if (hz <= curve.front().hz) {
        return curve.front().db;
    }
    for (std::size_t i = 1; i < curve.size(); ++i) {
        if (hz <= curve[i].hz) {
            const double a = (mel(hz) - mel(curve[i - 1].hz)) / (mel(curve[i].hz) - mel(curve[i - 1].hz));
            return curve[i - 1].db + a * (curve[i].db - curve[i - 1].db);
        }
    }
    return curve.back().db;
}

std::vector<float> Equaliser::apply(const std::vector<float>& samples, int rate, const std::vector<Point>& curve)
{
    if (curve.empty() || samples.empty()) {
        return samples;
    }
    // The filter by frequency sampling: the curve's amplitude at BINS + 1
    // frequencies from 0 to half the rate, turned into a symmetric impulse
    // response and windowed (Hann) to HALF_TAPS either side of its middle.
    std::vector<double> amplitude(BINS + 1);
    for (int k = 0; k <= BINS; ++k) {
        amplitude[static_cast<std::size_t>(k)] = std::pow(10.0, gainAt(curve, 0.5 * rate * k / BINS) / 20.0);
    }
    std::vector<double> taps(2 * HALF_TAPS + 1);
    for (int n = -HALF_TAPS; n <= HALF_TAPS; ++n) {
        double sum = amplitude[0] + amplitude[BINS] * std::cos(PI * n);
        for (int k = 1; k < BINS; ++k) {
            sum += 2.0 * amplitude[static_cast<std::size_t>(k)] * std::cos(PI * k * n / BINS);
        }
        const double window = 0.5 + 0.5 * std::cos(PI * n / (HALF_TAPS + 1));
        taps[static_cast<std::size_t>(n + HALF_TAPS)] = window * sum / (2.0 * BINS);
    }
    const auto count = static_cast<long>(samples.size());
    std::vector<float> out(samples.size());
    for (long i = 0; i < count; ++i) {
        double sum = 0;
        const long from = std::max(-static_cast<long>(HALF_TAPS), -i);
        const long to = std::min(static_cast<long>(HALF_TAPS), count - 1 - i);
        for (long n = from; n <= to; ++n) {
            sum += taps[static_cast<std::size_t>(n + HALF_TAPS)] * samples[static_cast<std::size_t>(i + n)];
        }
        out[static_cast<std::size_t>(i)] = static_cast<float>(sum);
    }
    return out;
}

} // namespace content
