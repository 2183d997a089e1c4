#pragma once

#include <cstddef>
#include <vector>

namespace content {

// A narrator doing a voice: one stretch of speech said lower and slower.
// Pitch-synchronous overlap-add: one grain per pitch period of the voice, two
// periods long, laid out again further apart (lower) and more of them (slower);
// unvoiced sound keeps its grains' spacing and is only slowed. Each grain is
// the voice's own pulse, so the formants, and with them the words, stay as
// they were (resampling would move them and blur the words). The span is
// joined to the speech around it by short crossfades.
class SpanLowering {
public:
    static constexpr double CROSSFADE = 0.005; // seconds at each join

    // Samples [from, to) of `samples` (at `rate`) said `semitones` lower at
    // `pace` of their speed (0.87: slower). The span's new length is its old
    // one over `pace`, and every moment of it moves by that factor: a word
    // that began at sample t of it begins at from + (t - from) / pace.
    // Returns the span's new length in samples.
    static std::size_t lower(std::vector<float>& samples, int rate, std::size_t from, std::size_t to, double semitones, double pace);
};

} // namespace content
