#include "runtime/media/DecodedAudio.h"
#include <algorithm>

namespace rt {

void DecodedAudio::setChannels(int channels) {
    std::lock_guard lock(m_mutex);
    m_channels = channels;
}

void DecodedAudio::reserveFrames(std::int64_t frames) {
    std::lock_guard lock(m_mutex);
    if (frames > 0) m_samples.reserve(static_cast<size_t>(frames * m_channels));
}

void DecodedAudio::append(const std::int16_t* samples, std::int64_t frames) {
    std::lock_guard lock(m_mutex);
    m_samples.insert(m_samples.end(), samples, samples + frames * m_channels);
}

void DecodedAudio::markComplete() {
    std::lock_guard lock(m_mutex);
    m_complete = true;
}

void DecodedAudio::markFailed() {
    std::lock_guard lock(m_mutex);
    m_complete = true;
    m_failed = true;
}

bool DecodedAudio::failed() const {
    std::lock_guard lock(m_mutex);
    return m_failed;
}

std::int64_t DecodedAudio::frames() const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::int64_t>(m_samples.size()) / m_channels;
}

bool DecodedAudio::complete() const {
    std::lock_guard lock(m_mutex);
    return m_complete;
}

std::int64_t DecodedAudio::mixInto(float* out, std::int64_t from, std::int64_t count, float gain) const {
    std::lock_guard lock(m_mutex);
    const std::int64_t total = static_cast<std::int64_t>(m_samples.size()) / m_channels;
    if (from >= total || count <= 0) return 0;
    const std::int64_t n = std::min(count, total - from);
    const float scale = gain / 32768.0f;
    const std::int16_t* src = m_samples.data() + from * m_channels;
    if (m_channels == 1) {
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
    std::lock_guard lock(m_mutex);
    return m_samples;
}

} // namespace rt
