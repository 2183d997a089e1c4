#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rt {

// Encodes mono speech at the mixer's rate into an MP3 with libmp3lame, in
// memory, so the caller writes the file in one atomic replace. The first
// frame carries the LAME tag (the encoder's delay and padding), so the
// gapless decoder gives back exactly the samples that went in, in length
// and in time: word times measured on the samples hold for the file.
// Variable bit rate for voice, about 64 kbit/s; no ID3 tags.
class Mp3Encoder {
public:
    struct Result {
        std::vector<std::uint8_t> bytes;
        // Why it failed ("" on success); bytes is then empty.
        std::string fault;
    };

    // Samples from -1 to 1 (louder ones are clipped) at the mixer's rate.
    static Result encodeMono(std::span<const float> samples);
};

} // namespace rt
