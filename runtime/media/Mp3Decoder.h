#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include "runtime/media/DecodedAudio.h"

namespace rt {

// Decodes an MP3 file with libmpg123 in gapless mode (the encoder's delay
// and padding are cut, so sample 0 is the first sample of the recording).
// Only the mixer's rate is accepted: nothing is resampled at run time.
class Mp3Decoder {
public:
    struct Progress {
        std::uint64_t bytesLoaded;
        std::uint64_t bytesTotal;
        std::int64_t frames; // decoded so far
    };

    // Decodes the whole file into out, calling onProgress after each chunk
    // (on the calling thread). Returns "" on success, else why it failed;
    // a file that yields no audio at all counts as damaged.
    static std::string decode(const std::filesystem::path& file, DecodedAudio& out,
                              const std::function<void(const Progress&)>& onProgress = {},
                              const std::atomic<bool>* cancel = nullptr);
};

} // namespace rt
