/*
 * Records speech from the microphone into m_take as float samples, meters its loudness and plays
 * it back from memory. record and playBack both begin with stop, so whatever was running is ended
 * first. Samples arrive through handler_onSampleData, which adds to m_take only in the RECORDING
 * state, and setState is the one place that changes the state afterwards.
 */
#include "controller/VoiceRecorder.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include "controller/MicrophoneController.h"
#include "runtime/core/Log.h"
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/SampleDataEvent.h"
#include "runtime/media/SoundChannel.h"

VoiceRecorder::VoiceRecorder() {
    rt::Microphone::instance().addEventListener(rt::SampleDataEvent::SAMPLE_DATA, this,
                                                &VoiceRecorder::handler_onSampleData);
}

VoiceRecorder::~VoiceRecorder() {
    rt::Microphone::instance().removeEventListener(rt::SampleDataEvent::SAMPLE_DATA, this,
                                                   &VoiceRecorder::handler_onSampleData);
    stop();
}

bool VoiceRecorder::record() {
    stop();
    m_take.clear();
    m_level = 0;
    auto& microphone = MicrophoneController::instance();
    microphone.activateMicrophone(RATE_HZ);
    if (!microphone.microphone().capturing()) {
        rt::Log::instance().warn("recording: no microphone to record from");
        setState(State::EMPTY);
        return false;
    }
    setState(State::RECORDING);
    return true;
}

void VoiceRecorder::stop() {
    // The old state decides this, so it must come before setState below.
    if (m_state == State::RECORDING) MicrophoneController::instance().stopMicrophone();
    if (m_channel) {
        m_channel->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &VoiceRecorder::handler_onPlayBackComplete);
        m_channel->stop();
        m_channel.reset();
    }
    m_level = 0;
    // A recording stopped before any sample came in ends as EMPTY, not TAKEN.
    setState(m_take.empty() ? State::EMPTY : State::TAKEN);
}

bool VoiceRecorder::playBack() {
    stop();
    if (m_take.empty()) return false;
    auto audio = std::make_shared<rt::DecodedAudio>(1);
    std::vector<std::int16_t> pcm(m_take.size());
    // Clamping first keeps a sample beyond full scale within 16 bits: 1.2 becomes 32767 instead of
    // 39320, which does not fit.
    std::transform(m_take.begin(), m_take.end(), pcm.begin(),
                   [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); });
    audio->append(pcm.data(), static_cast<std::int64_t>(pcm.size()));
    audio->markComplete();
    m_channel = std::make_shared<rt::SoundChannel>(audio, 0, 1, 1.0);
    m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &VoiceRecorder::handler_onPlayBackComplete);
    setState(State::PLAYING);
    return true;
}

void VoiceRecorder::clear() {
    stop();
    m_take.clear();
    setState(State::EMPTY);
}

void VoiceRecorder::setState(State state) {
    if (state == m_state) return;
    m_state = state;
    rt::Event change(CHANGE);
    dispatchEvent(change);
}

void VoiceRecorder::handler_onSampleData(rt::SampleDataEvent& e) {
    if (m_state != State::RECORDING) return;
    const auto& batch = e.data();
    // The samples still wanted before MAX_SECONDS. The last batch is cut to this, so m_take never
    // passes the limit and the unsigned difference cannot wrap; the level below still uses the
    // whole batch.
    const size_t room = static_cast<size_t>(MAX_SECONDS * RATE_HZ) - m_take.size();
    m_take.insert(m_take.end(), batch.begin(), batch.begin() + static_cast<std::ptrdiff_t>(std::min(room, batch.size())));
    double sum = 0;
    for (float v : batch) sum += static_cast<double>(v) * v;
    const double rms = batch.empty() ? 0 : std::sqrt(sum / static_cast<double>(batch.size()));
    // Silence has no logarithm, so it takes the floor. An rms of 0.1 is -20 dB, and 1 - (-20 /
    // -60) gives a level of about 0.67; the floor gives 0 and full scale 1.
    const double db = rms > 0 ? 20 * std::log10(rms) : METER_FLOOR_DB;
    m_level = std::clamp(1.0 - db / METER_FLOOR_DB, 0.0, 1.0);
    rt::Event change(CHANGE);
    dispatchEvent(change);
    if (room <= batch.size()) stop();
}

void VoiceRecorder::handler_onPlayBackComplete(rt::Event&) {
    m_channel.reset();
    setState(State::TAKEN);
}
