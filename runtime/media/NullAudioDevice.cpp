#include "runtime/media/NullAudioDevice.h"
#include <algorithm>
#include "runtime/core/EventLoop.h"
#include "runtime/media/Mixer.h"

namespace rt {

namespace {
constexpr std::int64_t CHUNK_FRAMES = 4096;
constexpr std::int64_t US_PER_S = 1000000;
constexpr std::int64_t MAX_WAKE_FRAMES = std::int64_t{Mixer::SAMPLE_RATE} * 3600;
}

NullAudioDevice::NullAudioDevice(EventLoop& loop) : m_loop(loop), m_loopLife(loop.lifeToken()) {}

NullAudioDevice::~NullAudioDevice() { stop(); }

bool NullAudioDevice::start(Mixer& mixer) {
    if (m_loopLife.expired()) return false;
    m_mixer = &mixer;
    m_base = m_loop.now();
    m_consumed = 0;
    m_buffer.assign(CHUNK_FRAMES * Mixer::OUTPUT_CHANNELS, 0.0f);
    m_hook = m_loop.addUpdateHook([this] { sync(); });
    return true;
}

void NullAudioDevice::stop() {
    if (!m_mixer) return;
    if (!m_loopLife.expired()) {
        m_loop.removeUpdateHook(m_hook);
        m_wake.cancel();
    }
    m_mixer = nullptr;
}

double NullAudioDevice::outputLatencyMs() const { return Mixer::framesToMs(m_latencyFrames); }

void NullAudioDevice::setOutputLatencyMs(double ms) { m_latencyFrames = Mixer::msToFrames(std::max(ms, 0.0)); }

void NullAudioDevice::sync() {
    if (!m_mixer || m_pulling || m_loopLife.expired()) return;
    m_pulling = true;
    const std::int64_t target = (m_loop.now() - m_base).count() * Mixer::SAMPLE_RATE / US_PER_S + m_latencyFrames;
    int ended = 0;
    while (m_consumed < target) {
        const auto n = static_cast<int>(std::min(CHUNK_FRAMES, target - m_consumed));
        ended += m_mixer->mix(m_buffer.data(), n);
        heard(m_buffer.data(), n);
        m_consumed += n;
    }
    // Ends were posted: one more turn at this moment delivers them on time.
    if (ended > 0) m_loop.callAt(m_loop.now(), [] {});
    planWakeUp();
    m_pulling = false;
}

void NullAudioDevice::planWakeUp() {
    auto frames = m_mixer->framesUntilNextEnd();
    if (!frames) {
        m_wake.cancel();
        return;
    }
    // At least one frame ahead, so the wake-up always lies in the future; at
    // most an hour, so endless repeats cannot overflow the time.
    const std::int64_t endFrame = m_consumed + std::clamp<std::int64_t>(*frames, 1, MAX_WAKE_FRAMES);
    // The first microsecond at which the end frame has been consumed (mixing runs the latency ahead).
    const std::int64_t clockFrame = std::max<std::int64_t>(endFrame - m_latencyFrames, 0);
    const TimePoint at = m_base + Duration((clockFrame * US_PER_S + Mixer::SAMPLE_RATE - 1) / Mixer::SAMPLE_RATE);
    if (m_wake.pending() && at == m_wakeAt) return;
    m_wake.cancel();
    m_wakeAt = at;
    m_wake = m_loop.callAt(at, [] {});
}

} // namespace rt
