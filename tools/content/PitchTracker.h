#pragma once

#include <vector>

namespace content {

// The pitch of a voice, heard as a listener would: YIN's difference function
// on 40 ms windows every 10 ms, so every voiced window gives one fundamental.
// Unvoiced windows (noise, breath, quiet) give none.
class PitchTracker {
public:
    static constexpr double MIN_HZ = 50.0;
    static constexpr double MAX_HZ = 700.0;

    struct Result {
        std::vector<double> voicedHz; // one per voiced window, in time order
        int windows = 0;              // windows looked at
        std::vector<double> windowHz; // one per window, 0 where unvoiced
        // Median of the voiced windows; 0 when none was voiced.
        double medianHz() const;
    };

    // Where window w's middle lies, in seconds from the start.
    static double windowCentre(int window);

    // samples -1..1, mono.
    static Result track(const std::vector<float>& samples, int sampleRate);

    // Distance of b above a in equal-tempered semitones.
    static double semitones(double aHz, double bHz);
};

} // namespace content
