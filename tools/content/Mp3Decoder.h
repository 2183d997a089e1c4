#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Whole-file MP3 decoding for the content tools and checks, through the app's
// gapless decoder: the encoder delay and padding named by the LAME tag are cut
// away. Only the mixer's rate decodes.
class Mp3Decoder {
public:
    struct Audio {
        std::vector<std::int16_t> samples; // interleaved
        int channels = 0;
        long sampleRate = 0;
        std::size_t frames() const { return channels ? samples.size() / static_cast<std::size_t>(channels) : 0; }
        double seconds() const { return sampleRate ? static_cast<double>(frames()) / static_cast<double>(sampleRate) : 0.0; }
    };

    // Throws std::runtime_error naming the file if it cannot be decoded.
    static Audio decodeFile(const std::string& path);
};

} // namespace content
