#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

// The PCM of one sound at the mixer's rate, 16-bit, interleaved, mono or
// stereo. One decoder appends while the mixer already reads, so a sound can
// start playing before it has fully loaded. The reader takes no lock: the
// buffer is append-only, the decoded frame count is published after the
// samples it covers, and a buffer outgrown by an append is kept until the
// sound goes, since the audio thread may still be reading it. With a window
// (keepWindow) the buffer is a ring of fixed size instead and the writer
// overwrites only frames the reader has passed.
class DecodedAudio {
public:
    explicit DecodedAudio(int channels = 2) : m_channels(channels) {}
    DecodedAudio(const DecodedAudio&) = delete;
    DecodedAudio& operator=(const DecodedAudio&) = delete;

    // The writing side: one thread, and channels are set before the first append.
    int channels() const { return m_channels.load(std::memory_order_relaxed); }
    void setChannels(int channels);
    void reserveFrames(std::int64_t frames);
    // Keeps only the last `frames` frames, as a ring that the decoder refills
    // just ahead of the one channel reading it, for a long sound played once
    // from `start` (the first frame appended): music costs seconds of
    // samples, not minutes. Set after the channels, before the first append.
    void keepWindow(std::int64_t frames, std::int64_t start);
    // Frames that can be appended now without overwriting unread ones
    // (without a window: any number).
    std::int64_t room() const;
    // Appending more than room() is a fault of the writer.
    void append(const std::int16_t* samples, std::int64_t frames);
    // Appends every frame of a sound that holds all of its frames from 0
    // (kept whole, or a window that never wrapped), of the same channels.
    void appendFrom(const DecodedAudio& other);
    void markComplete();
    // No audio will come (a damaged file or an abandoned load): channels on it
    // are dropped without an end.
    void markFailed();

    // The reader stopped for good (a stopped channel): a writer filling a
    // window for it ends. Harmless for a sound kept whole.
    void abandon() const { m_abandoned.store(true, std::memory_order_relaxed); }
    bool abandoned() const { return m_abandoned.load(std::memory_order_relaxed); }

    // The reading side: any thread.
    std::int64_t frames() const { return m_frames.load(std::memory_order_acquire); }
    bool complete() const { return m_complete.load(std::memory_order_acquire); }
    bool failed() const { return m_failed.load(std::memory_order_acquire); }
    // Adds frames [from, from + count) into stereo float out, times gain.
    // Returns how many frames were there to add (fewer at the loaded end).
    std::int64_t mixInto(float* out, std::int64_t from, std::int64_t count, float gain) const;
    // A copy of the samples, for tests and tools (not for a windowed sound).
    std::vector<std::int16_t> samples() const;
    // A copy of frames [from, from + count), cut to what has been decoded (not for a windowed sound).
    std::vector<std::int16_t> samples(std::int64_t from, std::int64_t count) const;
    // The samples mixed down to one channel, in [-1, 1), for analysis (not for a windowed sound).
    std::vector<float> mono() const;
    // The same mix-down of any interleaved samples (a channel count below 1 counts as 1).
    static std::vector<float> mono(const std::vector<std::int16_t>& interleaved, int channelCount);

private:
    // Moves the samples to a buffer of at least this many, keeping the old one.
    void grow(std::int64_t samples);
    // Adds n frames of ch channels into stereo out.
    static void addFrames(float* out, const std::int16_t* src, std::int64_t n, int ch, float scale);

    std::atomic<int> m_channels;
    std::atomic<const std::int16_t*> m_data{nullptr};
    std::atomic<std::int64_t> m_frames{0};
    std::atomic<bool> m_complete{false};
    std::atomic<bool> m_failed{false};
    std::atomic<std::int64_t> m_window{0}; // frames, 0: everything is kept
    // With a window: how far the reader has read, so the writer may reuse what lies before.
    mutable std::atomic<std::int64_t> m_readTo{0};
    mutable std::atomic<bool> m_abandoned{false};
    // The writer's own.
    std::vector<std::unique_ptr<std::int16_t[]>> m_buffers; // the last one is current
    std::int64_t m_capacity = 0; // samples
};

} // namespace rt
