/*
 * Rebuilds each output sample from the input samples around its position, weighted by a sinc under
 * a Hann window. When the target rate is lower, the filter's cutoff drops and its reach widens, so
 * that sound above the new Nyquist limit is held back instead of folding into the result.
 */
#include "Resampler.h"

#include <cmath>
#include <cstdint>

namespace content {

std::vector<float> Resampler::convert(const std::vector<float>& in, int fromRate, int toRate)
{
    if (fromRate == toRate) {
        return in;
    }
    const auto n = static_cast<std::int64_t>(in.size());
    // Rounded up, in 64 bits: 3 samples from 16000 to 44100 give 9.
    const std::int64_t outLen = (n * toRate + fromRate - 1) / fromRate;
    std::vector<float> out(static_cast<std::size_t>(outLen));
    const double ratio = static_cast<double>(toRate) / fromRate;
    // Cut off a little below the lower Nyquist frequency.
    const double cutoff = 0.95 * std::min(1.0, ratio);
    const int halfTaps = 24;
    // Counted in input samples: 24 each side when going up, 48 when halving the rate.
    const double halfWidth = halfTaps / std::min(1.0, ratio);
    const double pi = 3.14159265358979323846;
    for (std::int64_t k = 0; k < outLen; ++k) {
        const double x = static_cast<double>(k) / ratio;
        const auto first = static_cast<std::int64_t>(std::ceil(x - halfWidth));
        const auto last = static_cast<std::int64_t>(std::floor(x + halfWidth));
        double sum = 0.0;
        for (std::int64_t i = first; i <= last; ++i) {
            if (i < 0 || i >= n) {
                continue;
            }
            const double t = x - static_cast<double>(i);
            const double arg = pi * cutoff * t;
            const double sinc = t == 0.0 ? 1.0 : std::sin(arg) / arg;
            const double w = 0.5 + 0.5 * std::cos(pi * t / (halfWidth + 1.0)); // Hann
            sum += in[static_cast<std::size_t>(i)] * cutoff * sinc * w;
        }
        out[static_cast<std::size_t>(k)] = static_cast<float>(sum);
    }
    return out;
}

} // namespace content
