/*
 * Starts a mixer voice for one playing of a sound and passes volume changes and stop requests on
 * to it. Stopping and reaching the end exclude each other: whichever comes first makes the other
 * do nothing.
 */
#include "runtime/media/SoundChannel.h"
#include <algorithm>

namespace rt {

SoundChannel::SoundChannel(std::shared_ptr<const DecodedAudio> audio, double startMs, int loops, double volume)
    : m_audio(audio), m_startMs(std::max(startMs, 0.0)), m_volume(std::clamp(volume, 0.0, 1.0)) {
    m_voice = Mixer::instance().startVoice(std::move(audio), Mixer::msToFrames(m_startMs),
                                           std::max(loops, 1), static_cast<float>(m_volume), this);
}

// A dropped channel keeps playing to its end, as a fire-and-forget effect
// should; only its end event has nobody to go to.
SoundChannel::~SoundChannel() = default;

double SoundChannel::position() const { return Mixer::framesToMs(Mixer::instance().voiceFrame(m_voice)); }

// With a start of 1000 ms, a position of 1040 and a latency of 100, the difference of 940 is
// raised to 1000.
double SoundChannel::audiblePosition() const {
    return std::max(m_startMs, position() - Mixer::instance().outputLatencyMs());
}

void SoundChannel::setVolume(double volume) {
    m_volume = std::clamp(volume, 0.0, 1.0);
    Mixer::instance().setVoiceVolume(m_voice, static_cast<float>(m_volume));
}

void SoundChannel::stop() {
    if (m_stopped || m_finished) return;
    // Set before the voice is stopped, so an end reported during that call sends no event.
    m_stopped = true;
    Mixer::instance().stopVoice(m_voice);
    m_audio->abandon();
}

void SoundChannel::handler_onMixerEnd() {
    if (m_stopped || m_finished) return;
    m_finished = true;
    Event done(SOUND_COMPLETE);
    dispatchEvent(done);
}

} // namespace rt
