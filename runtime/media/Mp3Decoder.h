#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include "runtime/media/DecodedAudio.h"

namespace rt {

// Decodes an MP3 file with libmpg123 in gapless mode (the encoder's delay
// and padding are cut, so sample 0 is the first sample of the recording).
// Only the mixer's rate is accepted: nothing is resampled at run time.
// Either whole at once (decode) or a piece at a time into a windowed
// DecodedAudio, as its reader makes room (open, then decodeMore).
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

    // The most frames one read of decodeMore() adds.
    static constexpr std::int64_t READ_FRAMES = 16384;

    Mp3Decoder();
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder&) = delete;
    Mp3Decoder& operator=(const Mp3Decoder&) = delete;

    // Opens the file and sets out's channels. "" or why not.
    std::string open(const std::filesystem::path& file, DecodedAudio& out);
    // The length in frames that the file's header states (0 when it states
    // none), held to what a file of its size can hold.
    std::int64_t statedFrames() const;
    // Moves to this frame of the recording; false when the file cannot seek.
    // From there the end may come before any audio (a frame at or past the
    // end): that is the end, not a file without audio.
    bool seek(std::int64_t frame);
    // Decodes into out while it has room for a whole read, or to the end,
    // where out is marked complete. "" while all is well, else why it failed
    // (after some audio, the damage is only the end: what came before stays).
    std::string decodeMore(DecodedAudio& out, const std::function<void(const Progress&)>& onProgress = {},
                           const std::atomic<bool>* cancel = nullptr);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace rt
