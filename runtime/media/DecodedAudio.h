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
// sound goes, since the audio thread may still be reading it.
class DecodedAudio {
public:
    explicit DecodedAudio(int channels = 2) : m_channels(channels) {}
    DecodedAudio(const DecodedAudio&) = delete;
    DecodedAudio& operator=(const DecodedAudio&) = delete;

    // The writing side: one thread, and channels are set before the first append.
    int channels() const { return m_channels.load(std::memory_order_relaxed); }
    void setChannels(int channels);
    void reserveFrames(std::int64_t frames);
    void append(const std::int16_t* samples, std::int64_t frames);
    void markComplete();
    // No audio will come (a damaged file or an abandoned load): channels on it
    // are dropped without an end.
    void markFailed();

    // The reading side: any thread.
    std::int64_t frames() const { return m_frames.load(std::memory_order_acquire); }
    bool complete() const { return m_complete.load(std::memory_order_acquire); }
    bool failed() const { return m_failed.load(std::memory_order_acquire); }
    // Adds frames [from, from + count) into stereo float out, times gain.
    // Returns how many frames were there to add (fewer at the loaded end).
    std::int64_t mixInto(float* out, std::int64_t from, std::int64_t count, float gain) const;
    // A copy of the samples, for tests and tools.
    std::vector<std::int16_t> samples() const;

private:
    // Moves the samples to a buffer of at least this many, keeping the old one.
    void grow(std::int64_t samples);

    std::atomic<int> m_channels;
    std::atomic<const std::int16_t*> m_data{nullptr};
    std::atomic<std::int64_t> m_frames{0};
    std::atomic<bool> m_complete{false};
    std::atomic<bool> m_failed{false};
    // The writer's own.
    std::vector<std::unique_ptr<std::int16_t[]>> m_buffers; // the last one is current
    std::int64_t m_capacity = 0; // samples
};

} // namespace rt
