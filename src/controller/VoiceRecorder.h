#pragma once
#include <memory>
#include <vector>
#include "runtime/core/EventDispatcher.h"
#include "runtime/media/Mixer.h"

namespace rt {
class SampleDataEvent;
class SoundChannel;
} // namespace rt

// One take of a page in the parent's own voice, through the app's microphone
// path (the device `--microphone` chose, or the scripted one in tests). It
// records at the mixer's rate, mono, the best a device gives for speech
// that the book then plays as it is (the device converts from its own
// rate; nothing is resampled here); the take plays back from memory, so
// nothing is written until the parent keeps it. A take stops by itself at
// MAX_SECONDS. Sends CHANGE when its state or its level changes.
class VoiceRecorder : public rt::EventDispatcher {
public:
    static constexpr const char* CHANGE = "voiceRecorderChange";
    static constexpr int RATE_HZ = rt::Mixer::SAMPLE_RATE;
    static constexpr double MAX_SECONDS = 180;
    // The level meter's floor: quieter than this (dB of full scale) shows empty.
    static constexpr double METER_FLOOR_DB = -60;

    enum class State { EMPTY, RECORDING, TAKEN, PLAYING };

    VoiceRecorder();
    ~VoiceRecorder() override;

    // Drops any take and starts a new one; false without a microphone.
    bool record();
    // Ends the recording or the playback; a take stays.
    void stop();
    // Plays the take from its start.
    bool playBack();
    // Forgets the take.
    void clear();

    State state() const { return m_state; }
    const std::vector<float>& take() const { return m_take; }
    double seconds() const { return static_cast<double>(m_take.size()) / RATE_HZ; }
    // The loudness of the last batch heard, 0 to 1 on a decibel scale.
    double level() const { return m_level; }

private:
    void setState(State state);
    void handler_onSampleData(rt::SampleDataEvent& e);
    void handler_onPlayBackComplete(rt::Event& e);

    State m_state = State::EMPTY;
    std::vector<float> m_take;
    double m_level = 0;
    std::shared_ptr<rt::SoundChannel> m_channel;
};
