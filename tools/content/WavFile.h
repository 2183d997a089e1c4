#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// 16-bit PCM WAV, the exchange format between the sound recipes and the encoder.
class WavFile {
public:
    std::vector<std::int16_t> samples; // interleaved
    int channels = 1;
    int sampleRate = 44100;

    // Throws std::runtime_error for anything but 16-bit PCM.
    static WavFile read(const std::string& path);
    void write(const std::string& path) const;
};

} // namespace content
