/*
 * Stores decoded 16-bit samples and lets another thread mix them while they are still arriving.
 * append() writes past the published end and then releases the new m_frames, which frames()
 * acquires, so counted samples are visible to the reader. Kept whole, frame f starts at sample f *
 * channels; in a window it starts at (f % window) * channels. With a window, control also runs
 * backwards: mixInto() publishes m_readTo, and room() turns it into space for the writer.
 */
#include "runtime/media/DecodedAudio.h"
#include <algorithm>
#include <cstring>

namespace rt {

void DecodedAudio::setChannels(int channels) { m_channels.store(channels, std::memory_order_relaxed); }

void DecodedAudio::reserveFrames(std::int64_t frames) {
    if (frames > 0) grow(frames * channels());
}

void DecodedAudio::grow(std::int64_t samples) {
    if (samples <= m_capacity) return;
    // Not zeroed: a generous reservation costs no memory until it is written.
    auto buffer = std::make_unique_for_overwrite<std::int16_t[]>(static_cast<size_t>(samples));
    const std::int64_t used = m_frames.load(std::memory_order_relaxed) * channels();
    if (used > 0) std::memcpy(buffer.get(), m_buffers.back().get(), static_cast<size_t>(used) * sizeof(std::int16_t));
    // Published only after the copy, so a reader that picks up the new pointer finds the earlier
    // samples in place.
    m_data.store(buffer.get(), std::memory_order_release);
    m_buffers.push_back(std::move(buffer));
    m_capacity = samples;
}

void DecodedAudio::keepWindow(std::int64_t frames, std::int64_t start) {
    // Does nothing once a buffer exists, so a call after reserveFrames() or an append has no
    // effect.
    if (frames <= 0 || m_capacity > 0) return;
    // Must come before m_frames is set: grow() would otherwise take start as frames to copy and
    // look for an old buffer that isn't there.
    grow(frames * channels());
    m_window.store(frames, std::memory_order_relaxed);
    m_readTo.store(start, std::memory_order_relaxed);
    // Both counters begin at start, so room() is the whole window and frame numbers stay those of
    // the sound. With a window of 1000 and start 44100, the first frame lands in slot 100.
    m_frames.store(start, std::memory_order_release);
}

std::int64_t DecodedAudio::room() const {
    const std::int64_t window = m_window.load(std::memory_order_relaxed);
    if (window == 0) return INT64_MAX;
    // Acquire: the reader is done with every frame before this.
    const std::int64_t unread = m_frames.load(std::memory_order_relaxed) - m_readTo.load(std::memory_order_acquire);
    // With a window of 1000, 5000 frames written and 4300 read, 700 are unread and 300 may be
    // appended.
    return std::max<std::int64_t>(window - unread, 0);
}

void DecodedAudio::append(const std::int16_t* samples, std::int64_t frames) {
    if (frames <= 0) return;
    const int ch = channels();
    const std::int64_t have = m_frames.load(std::memory_order_relaxed);
    if (const std::int64_t window = m_window.load(std::memory_order_relaxed); window > 0) {
        std::int64_t done = 0;
        while (done < frames) {
            const std::int64_t at = (have + done) % window;
            // Splits the copy where the ring wraps: 250 frames at slot 900 of 1000 go as 100 to
            // the end and 150 from slot 0.
            const std::int64_t n = std::min(frames - done, window - at);
            std::memcpy(m_buffers.back().get() + at * ch, samples + done * ch,
                        static_cast<size_t>(n * ch) * sizeof(std::int16_t));
            done += n;
        }
        m_frames.store(have + frames, std::memory_order_release);
        return;
    }
    const std::int64_t needed = (have + frames) * ch;
    // Doubling keeps the kept buffers below the size of the last one.
    if (needed > m_capacity) grow(std::max(needed, 2 * m_capacity));
    std::memcpy(m_buffers.back().get() + have * ch, samples, static_cast<size_t>(frames * ch) * sizeof(std::int16_t));
    m_frames.store(have + frames, std::memory_order_release);
}

void DecodedAudio::appendFrom(const DecodedAudio& other) {
    const std::int64_t n = other.frames();
    if (n > 0) append(other.m_data.load(std::memory_order_acquire), n);
}

void DecodedAudio::markComplete() { m_complete.store(true, std::memory_order_release); }

void DecodedAudio::markFailed() {
    // Failure is stored first, so a reader that sees the sound complete also sees that it failed.
    m_failed.store(true, std::memory_order_release);
    m_complete.store(true, std::memory_order_release);
}

std::int64_t DecodedAudio::mixInto(float* out, std::int64_t from, std::int64_t count, float gain) const {
    // The count first: the buffer loaded after it holds at least those frames.
    const std::int64_t total = frames();
    if (from >= total || count <= 0) return 0;
    const std::int16_t* data = m_data.load(std::memory_order_acquire);
    const int ch = channels();
    const std::int64_t n = std::min(count, total - from);
    // Maps 16-bit samples to [-1, 1) before gain: 16384 at gain 0.5 adds 0.25.
    const float scale = gain / 32768.0f;
    const std::int64_t window = m_window.load(std::memory_order_relaxed);
    if (window == 0) {
        addFrames(out, data + from * ch, n, ch, scale);
        return n;
    }
    // Frames the writer has already reused are gone; a reader never goes back for them.
    if (from < total - window) return 0;
    for (std::int64_t done = 0; done < n;) {
        const std::int64_t at = (from + done) % window;
        const std::int64_t part = std::min(n - done, window - at);
        addFrames(out + done * 2, data + at * ch, part, ch, scale);
        done += part;
    }
    // Release: these frames are read and may be overwritten.
    m_readTo.store(from + n, std::memory_order_release);
    return n;
}

// Adds to what out already holds, so the caller clears it first and sums may pass 1. Mono goes to
// both sides at full level.
void DecodedAudio::addFrames(float* out, const std::int16_t* src, std::int64_t n, int ch, float scale) {
    if (ch == 1) {
        for (std::int64_t i = 0; i < n; ++i) {
            const float v = static_cast<float>(src[i]) * scale;
            out[2 * i] += v;
            out[2 * i + 1] += v;
        }
    } else {
        for (std::int64_t i = 0; i < 2 * n; ++i) out[i] += static_cast<float>(src[i]) * scale;
    }
}

std::vector<std::int16_t> DecodedAudio::samples() const {
    const std::int64_t total = frames();
    const std::int16_t* data = m_data.load(std::memory_order_acquire);
    if (total == 0) return {};
    return std::vector<std::int16_t>(data, data + total * channels());
}

std::vector<std::int16_t> DecodedAudio::samples(std::int64_t from, std::int64_t count) const {
    const std::int64_t total = frames();
    const std::int16_t* data = m_data.load(std::memory_order_acquire);
    from = std::clamp<std::int64_t>(from, 0, total);
    // Limited after from: with 1000 frames, from 900 and count 200 give 100. A negative from
    // becomes 0 without shortening count.
    count = std::clamp<std::int64_t>(count, 0, total - from);
    if (count == 0) return {};
    const int ch = channels();
    return std::vector<std::int16_t>(data + from * ch, data + (from + count) * ch);
}

std::vector<float> DecodedAudio::mono() const { return mono(samples(), channels()); }

std::vector<float> DecodedAudio::mono(const std::vector<std::int16_t>& pcm, int channelCount) {
    const auto ch = static_cast<size_t>(std::max(channelCount, 1));
    std::vector<float> out;
    out.reserve(pcm.size() / ch);
    // An incomplete last frame is dropped: five stereo samples give two values, each the average
    // of its pair.
    for (size_t i = 0; i + ch <= pcm.size(); i += ch) {
        float sum = 0;
        for (size_t c = 0; c < ch; ++c) sum += static_cast<float>(pcm[i + c]) / 32768.f;
        out.push_back(sum / static_cast<float>(ch));
    }
    return out;
}

} // namespace rt
