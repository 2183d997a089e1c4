#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "runtime/core/EventDispatcher.h"

namespace rt {
class DecodedAudio;
class SoundChannel;
}

// One unit of a page's recording played on its own, for a child who taps a
// word: the frames from the unit's start to the next unit's start, with the
// silence at either end cut away and faded in and out over FADE_MS so it
// never clicks. The slice is copied from the recording the narration player
// has already decoded, so a tap costs a copy of a second or two of samples
// on the event thread and nothing waits for a decoder. Sends
// "wordSoundComplete" when a slice has played to its end (never for one
// stopped or replaced).
class WordSound : public rt::EventDispatcher {
public:
    static constexpr const char* COMPLETE = "wordSoundComplete";
    static constexpr double FADE_MS = 4;
    // Quieter than this (of full scale) counts as silence at the slice's ends.
    static constexpr int SILENCE_LEVEL = 328; // -40 dBFS
    // Kept before the first and after the last sound above the silence, so
    // a soft consonant's edge is not cut.
    static constexpr double MARGIN_MS = 12;

    struct Slice {
        std::int64_t from = 0; // frames of the recording
        std::int64_t to = 0;
    };

    WordSound() = default;
    ~WordSound() override;

    // Plays [fromMs, toMs) of the recording (toMs past its end: to its end),
    // trimmed; false (nothing plays) when that holds no sound above the
    // silence or has not all been decoded yet.
    bool play(const std::shared_ptr<const rt::DecodedAudio>& recording, double fromMs, double toMs);
    void stop();
    bool playing() const { return m_channel != nullptr; }
    // The frames the last play took from its recording.
    const Slice& lastSlice() const { return m_slice; }

    // The frames of a window of the recording (interleaved samples, its
    // first frame `first`) between the silences at its ends, with MARGIN_MS
    // kept; empty (from == to) when it holds no sound.
    static Slice trimmed(const std::vector<std::int16_t>& samples, int channels, std::int64_t first);
    // Linear fades over FADE_MS (at most half the slice each) at both ends.
    static void fade(std::vector<std::int16_t>& samples, int channels);

private:
    void handler_onChannelComplete(rt::Event& e);

    std::shared_ptr<rt::SoundChannel> m_channel;
    Slice m_slice;
};
