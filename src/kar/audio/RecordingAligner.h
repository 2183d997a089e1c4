#pragma once
#include <functional>
#include <memory>
#include <span>
#include <string>
#include "kar/data/TextPageVO.h"

// Finds the unit times of a page read aloud by someone else: the recording
// is aligned to the page's built-in narration, whose unit times are known,
// by dynamic time warping between the two readings' speech features
// (SpeechFeatures, 10 ms frames). The quiet before and after the speech of
// either is left out; rough warps (40 ms frames) in a wide band around the
// diagonal of the two spoken spans find the way, and a fine warp near it the
// frames. A reader's voice higher or lower than the narrator's (a woman, a
// child) is met by comparing the two on mel bands apart by the ratio of their
// formants: the ratio whose rough warp fits best. Each unit of the
// narration's page text, event units included, keeps its text and markers
// and takes the moment of the recording that the warp pairs with its own,
// so a scene event falls where the reader says the words it stands at.
//
// Pure and slow (a page of half a minute takes about a tenth of a second of
// one core): call it on a worker. It touches nothing shared.
class RecordingAligner {
public:
    // Called now and then with the share done, 0 to 1; false cancels.
    using Progress = std::function<bool(double)>;

    struct Result {
        // The recording's page text; null when cancelled or failed.
        std::shared_ptr<TextPageVO> page;
        bool cancelled = false;
        // Why it failed, said for the reader ("" on success and on a cancel).
        std::string fault;
        // How much higher the reader's formants were taken to lie than the
        // narrator's (below 1: lower), a power of 1.1.
        double formantRatio = 1;
    };

    // Speech at least this loud (dB below full scale, at its loudest 10 ms)
    // counts as a reading; a quieter recording is silent.
    static constexpr double SILENCE_DB = -50;
    // The recording's spoken span may take this share of the narration's, at
    // least and at most.
    static constexpr double SHORTEST_SHARE = 0.4;
    static constexpr double LONGEST_SHARE = 2.5;

    // Samples are mono, -1 to 1, at their rate (at least 8000 Hz).
    static Result align(std::span<const float> narration, int narrationRate, const TextPageVO& narrationText,
                        std::span<const float> recording, int recordingRate, const Progress& progress = {});
};
