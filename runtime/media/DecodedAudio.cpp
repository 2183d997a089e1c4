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
    m_data.store(buffer.get(), std::memory_order_release);
    m_buffers.push_back(std::move(buffer));
    m_capacity = samples;
}

void DecodedAudio::append(const std::int16_t* samples, std::int64_t frames) {
    if (frames <= 0) return;
    const int ch = channels();
    const std::int64_t have = m_frames.load(std::memory_order_relaxed);
    const std::int64_t needed = (have + frames) * ch;
    // Doubling keeps the kept buffers below the size of the last one.
    if (needed > m_capacity) grow(std::max(needed, 2 * m_capacity));
    std::memcpy(m_buffers.back().get() + have * ch, samples, static_cast<size_t>(frames * ch) * sizeof(std::int16_t));
    m_frames.store(have + frames, std::memory_order_release);
}

void DecodedAudio::markComplete() { m_complete.store(true, std::memory_order_release); }

void DecodedAudio::markFailed() {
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
    const float scale = gain / 32768.0f;
    const std::int16_t* src = data + from * ch;
    if (ch == 1) {
        for (std::int64_t i = 0; i < n; ++i) {
            const float v = static_cast<float>(src[i]) * scale;
            out[2 * i] += v;
            out[2 * i + 1] += v;
        }
    } else {
        for (std::int64_t i = 0; i < 2 * n; ++i) out[i] += static_cast<float>(src[i]) * scale;
    }
    return n;
}

std::vector<std::int16_t> DecodedAudio::samples() const {
    const std::int64_t total = frames();
    const std::int16_t* data = m_data.load(std::memory_order_acquire);
    if (total == 0) return {};
    return std::vector<std::int16_t>(data, data + total * channels());
}

} // namespace rt
