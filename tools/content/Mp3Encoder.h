#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// MP3 through libmp3lame at constant bit rate, with the LAME info tag in the
// first frame: it records the encoder delay and the padding, so a gapless
// decoder gives back exactly the samples that went in.
class Mp3Encoder {
public:
    // `samples` interleaved, `channels` 1 or 2. Throws std::runtime_error.
    static std::vector<std::uint8_t> encode(const std::vector<std::int16_t>& samples, int channels, int sampleRate, int kbps);
    static void writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
};

} // namespace content
