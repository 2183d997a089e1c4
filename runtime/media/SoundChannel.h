#pragma once
#include <memory>
#include "runtime/core/EventDispatcher.h"
#include "runtime/media/Mixer.h"

namespace rt {

// One playing of a sound. Sends "soundComplete" when it has played to its
// end (after all its repeats); a stopped channel never sends it.
class SoundChannel : public EventDispatcher {
public:
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    SoundChannel(std::shared_ptr<const DecodedAudio> audio, double startMs, int loops, double volume);
    ~SoundChannel() override;

    // Milliseconds into the sound, counted from the frames the mixer played;
    // each repeat starts again at the start position.
    double position() const;
    // What the listener hears: position() less the device's output latency,
    // never before the start position (nothing of this channel heard yet).
    double audiblePosition() const;
    double volume() const { return m_volume; }
    void setVolume(double volume);
    void stop();
    bool stopped() const { return m_stopped; }

private:
    friend class Mixer;
    void handler_onMixerEnd();

    std::shared_ptr<Mixer::Voice> m_voice;
    std::shared_ptr<const DecodedAudio> m_audio;
    double m_startMs;
    double m_volume;
    bool m_stopped = false;
    bool m_finished = false;
};

} // namespace rt
