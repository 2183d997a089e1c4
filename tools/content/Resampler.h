#pragma once

#include <vector>

namespace content {

// Band-limited rate conversion (windowed sinc), so that speech made at the
// voice's rate plays at the mixer's rate without run-time resampling.
class Resampler {
public:
    // Output length is ceil(n * toRate / fromRate).
    static std::vector<float> convert(const std::vector<float>& in, int fromRate, int toRate);
};

} // namespace content
