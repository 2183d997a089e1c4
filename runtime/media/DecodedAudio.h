#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

namespace rt {

// The PCM of one sound at the mixer's rate, 16-bit, interleaved, mono or
// stereo. The decoder appends while the mixer already reads: both sides
// take the lock, so a sound can start playing before it has fully loaded.
class DecodedAudio {
public:
    explicit DecodedAudio(int channels = 2) : m_channels(channels) {}

    int channels() const { return m_channels; }
    void setChannels(int channels);
    void reserveFrames(std::int64_t frames);
    void append(const std::int16_t* samples, std::int64_t frames);
    void markComplete();
    // No audio will come (a damaged file or an abandoned load): channels on it
    // are dropped without an end.
    void markFailed();

    std::int64_t frames() const;
    bool complete() const;
    bool failed() const;
    // Adds frames [from, from + count) into stereo float out, times gain.
    // Returns how many frames were there to add (fewer at the loaded end).
    std::int64_t mixInto(float* out, std::int64_t from, std::int64_t count, float gain) const;
    // A copy of the samples, for tests and tools.
    std::vector<std::int16_t> samples() const;

private:
    mutable std::mutex m_mutex;
    int m_channels;
    std::vector<std::int16_t> m_samples;
    bool m_complete = false;
    bool m_failed = false;
};

} // namespace rt
