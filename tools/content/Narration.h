#pragma once

#include "StoryPage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// One page read by one narrator: the samples at the mixer's rate and the
// start time of every unit, both from one synthesis.
class Narration {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr double SENTENCE_PAUSE = 0.30; // seconds added after a sentence
    static constexpr double TAIL = 0.25;           // seconds of quiet after the last word

    struct Result {
        std::vector<std::int16_t> samples; // mono, SAMPLE_RATE
        std::vector<double> unitTimes;     // seconds, one per unit
    };

    // voice "slt" or "rms".
    static Result read(const StoryPage& page, const std::string& voice, float stretch);
};

} // namespace content
