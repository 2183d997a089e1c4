#pragma once

#include "Equaliser.h"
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
    // The quiet around sentences is ours, not the voice's, so both narrators
    // pause alike: flite's own quiet at both ends of a sentence is cut to a
    // short margin (never past the first word's start), then these are laid in.
    static constexpr double LEAD_IN = 0.15;        // seconds of quiet before the first word
    static constexpr double SENTENCE_PAUSE = 0.55; // seconds between one sentence's end and the next one's start
    static constexpr double TAIL = 0.35;           // seconds of quiet after the last word
    static constexpr double HEAD_MARGIN = 0.03;    // kept before a sentence's first sound
    static constexpr double TAIL_MARGIN = 0.06;    // kept after its last sound (a fading consonant)
    // Within a sentence, as a parent reads aloud: a breath after a brother's
    // name (the three differ by one vowel), a short stop at each comma of a
    // character's words ("Little pig, | little pig, let me come in!").
    static constexpr double NAME_PAUSE = 0.12;
    static constexpr double QUOTED_COMMA_PAUSE = 0.15;
    // The wolf's refrain, as a parent does his voice: said lower and slower
    // than the rest, found by its words.
    static constexpr double WOLF_SEMITONES = -2.5;
    static constexpr double WOLF_PACE = 0.87;
    static const std::vector<std::string>& wolfsRefrain(); // lower case, without marks

    struct Result {
        std::vector<std::int16_t> samples; // mono, SAMPLE_RATE
        std::vector<double> unitTimes;     // seconds, one per unit
    };

    // How a narrator speaks (SpeechSynth's settings).
    struct Voice {
        std::string flite;          // "slt" or "rms"
        float stretch = 1.0f;       // larger is slower
        float pitchMeanHz = 0.0f;   // 0 keeps the voice's own
        float pitchStddevHz = 0.0f;
        float formantScale = 1.0f;
        std::string pronunciations; // the voice's lexicon file, or empty
        std::vector<Equaliser::Point> balance; // a change of the voice's spectral balance, or none
    };

    static Result read(const StoryPage& page, const Voice& voice);
};

} // namespace content
