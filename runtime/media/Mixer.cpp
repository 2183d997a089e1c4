#include "runtime/media/Mixer.h"
#include <algorithm>
#include <cmath>
#include <string>
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"
#include "runtime/media/NullAudioDevice.h"
#include "runtime/media/SoundChannel.h"

namespace rt {

namespace {

// Where a voice is, from the frames the mixing side has played for it: each
// pass runs from the start frame to the end, and a pass is only repeated
// once the sound is whole.
std::int64_t cursorOf(const Mixer::Voice& voice) {
    // The count first: a sound seen incomplete after it had not wrapped then.
    const std::int64_t played = voice.consumed.load(std::memory_order_acquire);
    const DecodedAudio& audio = *voice.audio;
    if (!audio.complete()) return voice.startFrame + played;
    const std::int64_t total = audio.frames();
    const std::int64_t pass = total - voice.startFrame;
    if (pass <= 0) return voice.startFrame;
    if (played >= voice.passes * pass) return total;
    return voice.startFrame + played % pass;
}

} // namespace

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

Mixer::~Mixer() { shutdown(); }

void Mixer::setDevice(std::unique_ptr<AudioDevice> device) {
    // Once the old device has stopped, nothing mixes until the new one starts.
    std::unique_ptr<AudioDevice> old = std::move(m_device);
    if (old) old->stop();
    old.reset();
    stopMessenger();
    m_loop = &EventLoop::current();
    m_loopLife = m_loop->lifeToken();
    m_poster = m_loop->poster();
    m_eventThread = std::this_thread::get_id();
    collect();
    if (device && device->pullsFromItsOwnThread()) startMessenger();
    if (device && !device->start(*this)) {
        Log::instance().warnOnce("mixer.device", "audio device " + device->name() + " unavailable; sound is silent");
        device.reset();
        stopMessenger();
    }
    if (!device) {
        device = std::make_unique<NullAudioDevice>(*m_loop);
        device->start(*this);
    }
    m_device = std::move(device);
}

void Mixer::ensureDevice() {
    if (m_device && !m_loopLife.expired()) return;
    // The loop it posted to is gone: its device stops before its voices go.
    if (m_device) m_device->stop();
    m_device.reset();
    stopMessenger();
    dropVoices();
    setDevice(nullptr);
}

void Mixer::syncDevice() {
    if (m_device && !m_loopLife.expired()) m_device->sync();
}

void Mixer::shutdown() {
    std::unique_ptr<AudioDevice> old = std::move(m_device);
    if (old) old->stop();
    old.reset();
    stopMessenger();
    dropVoices();
    m_loop = nullptr;
    m_loopLife.reset();
    m_poster.reset();
}

void Mixer::resetForTests() {
    shutdown();
    m_master.store(1.0f, std::memory_order_relaxed);
}

void Mixer::dropVoices() {
    for (auto& voice : m_voices) voice->stage = Voice::Stage::takenBack;
    m_voices.clear();
    m_waiting.clear();
    m_handedOver = 0;
    m_starts.clear();
    m_retired.clear();
    m_mixingCount = 0;
    m_idleFrames = 0;
}

void Mixer::setMasterVolume(double volume) {
    m_master.store(static_cast<float>(std::clamp(volume, 0.0, 1.0)), std::memory_order_relaxed);
}

double Mixer::masterVolume() const { return m_master.load(std::memory_order_relaxed); }

void Mixer::takeStarts() {
    Voice* voice = nullptr;
    while (m_mixingCount < MAX_VOICES && m_starts.pop(voice)) m_mixing[m_mixingCount++] = voice;
}

int Mixer::mix(float* out, int frames) {
    const bool onEventThread = std::this_thread::get_id() == m_eventThread;
    if (onEventThread) handOverWaiting();
    takeStarts();
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * OUTPUT_CHANNELS, 0.0f);
    int ended = 0;
    bool handedBack = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_mixingCount; ++i) {
        Voice& voice = *m_mixing[i];
        const DecodedAudio& audio = *voice.audio;
        if (!voice.finished && (voice.stopRequested.load(std::memory_order_acquire) || audio.failed()))
            voice.finished = true;
        if (!voice.finished) {
            const float volume = voice.volume.load(std::memory_order_relaxed);
            std::int64_t done = 0;
            for (;;) {
                // Whether the sound was whole before reading: then a short read is its end.
                const bool whole = audio.complete();
                const std::int64_t got = audio.mixInto(out + done * OUTPUT_CHANNELS, voice.cursor, frames - done, volume);
                voice.cursor += got;
                done += got;
                if (!whole) break; // waiting for the decoder
                const std::int64_t total = audio.frames();
                if (voice.cursor < total) break; // the block is full
                // The end of a pass is handled at once, so an end is never late by a block.
                if (--voice.passesLeft > 0 && voice.startFrame < total) {
                    voice.cursor = voice.startFrame;
                    if (done == frames) break;
                    continue;
                }
                voice.finished = voice.reachedEnd = true;
                break;
            }
            if (done > 0)
                voice.consumed.store(voice.consumed.load(std::memory_order_relaxed) + done, std::memory_order_release);
        }
        // The queue holds every voice handed over, so this fails only if that
        // reasoning is wrong; the voice then waits for the next call. Once
        // pushed, the voice is the event thread's and may be gone.
        const bool reachedEnd = voice.reachedEnd;
        if (voice.finished && m_retired.push({&voice, reachedEnd})) {
            ended += reachedEnd ? 1 : 0;
            handedBack = true;
            continue;
        }
        m_mixing[kept++] = &voice;
    }
    m_mixingCount = kept;

    const float master = m_master.load(std::memory_order_relaxed);
    const ptrdiff_t n = static_cast<ptrdiff_t>(frames) * OUTPUT_CHANNELS;
    const float t = LIMIT_THRESHOLD;
    for (ptrdiff_t i = 0; i < n; ++i) {
        float v = out[i] * master;
        const float a = std::fabs(v);
        if (a > t) {
            // Bends toward full scale without reaching it, so peaks keep their shape.
            const float over = (a - t) / (1.0f - t);
            v = std::copysign(t + (1.0f - t) * over / (1.0f + over), v);
        }
        out[i] = v;
    }

    m_idleFrames = m_mixingCount == 0 && m_starts.empty() ? m_idleFrames + frames : 0;
    if (onEventThread) {
        collect();
    } else if (handedBack) {
        m_retireSignal.fetch_add(1, std::memory_order_release);
        m_retireSignal.notify_one();
    }
    return ended;
}

bool Mixer::idleFor(std::int64_t frames) const { return m_idleFrames >= frames && m_starts.empty(); }

void Mixer::waitForVoice(const std::atomic<bool>& release) {
    // The signal first: a start or a release after this load changes it, so the wait cannot miss one.
    const std::uint32_t seen = m_startSignal.load(std::memory_order_acquire);
    if (release.load(std::memory_order_acquire) || !m_starts.empty()) return;
    m_startSignal.wait(seen, std::memory_order_acquire);
}

void Mixer::wakeIdleDevice() {
    m_startSignal.fetch_add(1, std::memory_order_release);
    m_startSignal.notify_all();
}

void Mixer::handOverWaiting() {
    bool any = false;
    while (!m_waiting.empty() && m_handedOver < MAX_VOICES && m_starts.push(m_waiting.front())) {
        m_waiting.front()->stage = Voice::Stage::handedOver;
        m_waiting.pop_front();
        ++m_handedOver;
        any = true;
    }
    if (any) wakeIdleDevice();
}

void Mixer::collect() {
    Retired retired;
    while (m_retired.pop(retired)) {
        --m_handedOver;
        Voice* voice = retired.voice;
        voice->stage = Voice::Stage::takenBack;
        if (retired.ended && !voice->stopped && voice->owner && m_poster) {
            m_poster->post([owner = voice->owner, life = voice->ownerLife] {
                if (!life.expired()) owner->handler_onMixerEnd();
            });
        }
        // Its sound is freed here, on the event thread, if no channel holds it any more.
        std::erase_if(m_voices, [voice](const auto& v) { return v.get() == voice; });
    }
    handOverWaiting();
}

void Mixer::startMessenger() {
    m_messengerQuit.store(false);
    m_collectPosted.store(false);
    // Read before the thread runs, so nothing the device hands back after
    // this call goes unseen; read before the flag, so a quit is never missed.
    m_messenger = std::thread([this, poster = m_poster, seen = m_retireSignal.load(std::memory_order_acquire)]() mutable {
        for (;;) {
            if (m_messengerQuit.load()) return;
            m_retireSignal.wait(seen, std::memory_order_acquire);
            // Every voice handed back up to this value is collected by the post
            // below (or by the one still waiting); later ones change it again.
            seen = m_retireSignal.load(std::memory_order_acquire);
            if (m_messengerQuit.load()) return;
            if (m_collectPosted.exchange(true, std::memory_order_acq_rel)) continue;
            if (!poster->post([this] {
                    m_collectPosted.exchange(false, std::memory_order_acq_rel);
                    collect();
                }))
                m_collectPosted.store(false);
        }
    });
}

void Mixer::stopMessenger() {
    if (!m_messenger.joinable()) return;
    m_messengerQuit.store(true);
    m_retireSignal.fetch_add(1, std::memory_order_release);
    m_retireSignal.notify_one();
    m_messenger.join();
}

std::optional<std::int64_t> Mixer::framesUntilNextEnd() {
    std::optional<std::int64_t> best;
    for (const auto& voice : m_voices) {
        if (voice->stopped || !voice->audio->complete() || voice->audio->failed()) continue;
        const std::int64_t pass = std::max<std::int64_t>(voice->audio->frames() - voice->startFrame, 0);
        const std::int64_t played = voice->consumed.load(std::memory_order_acquire);
        const std::int64_t left = std::max<std::int64_t>(voice->passes * pass - played, 0);
        if (!best || left < *best) best = left;
    }
    return best;
}

size_t Mixer::playingCount() {
    collect();
    return static_cast<size_t>(std::count_if(m_voices.begin(), m_voices.end(), [](const auto& v) { return !v->stopped; }));
}

std::shared_ptr<Mixer::Voice> Mixer::startVoice(std::shared_ptr<const DecodedAudio> audio, std::int64_t startFrame,
                                                std::int64_t passes, float volume, SoundChannel* owner) {
    ensureDevice();
    syncDevice();
    collect();
    auto voice = std::make_shared<Voice>();
    voice->audio = std::move(audio);
    voice->startFrame = std::max<std::int64_t>(startFrame, 0);
    voice->passes = std::max<std::int64_t>(passes, 1);
    voice->cursor = voice->startFrame;
    voice->passesLeft = voice->passes;
    voice->volume.store(volume, std::memory_order_relaxed);
    voice->owner = owner;
    if (owner) voice->ownerLife = owner->lifeToken();
    m_voices.push_back(voice);
    m_waiting.push_back(voice.get());
    handOverWaiting();
    if (voice->stage == Voice::Stage::waiting)
        Log::instance().warnOnce("mixer.voices", "mixer: more than " + std::to_string(MAX_VOICES) +
                                                     " sounds at once; the later ones start as earlier ones finish");
    syncDevice(); // lets a clock-driven device plan the wake-up for this end
    return voice;
}

void Mixer::stopVoice(const std::shared_ptr<Voice>& voice) {
    if (voice->stopped) return;
    syncDevice();
    voice->stoppedAt = cursorOf(*voice);
    voice->stopped = true;
    switch (voice->stage) {
    case Voice::Stage::waiting:
        voice->stage = Voice::Stage::takenBack;
        std::erase(m_waiting, voice.get());
        std::erase(m_voices, voice);
        break;
    case Voice::Stage::handedOver: voice->stopRequested.store(true, std::memory_order_release); break;
    case Voice::Stage::takenBack: break;
    }
}

std::int64_t Mixer::voiceFrame(const std::shared_ptr<Voice>& voice) {
    syncDevice();
    return voice->stopped ? voice->stoppedAt : cursorOf(*voice);
}

void Mixer::setVoiceVolume(const std::shared_ptr<Voice>& voice, float volume) {
    syncDevice();
    voice->volume.store(volume, std::memory_order_relaxed);
}

} // namespace rt
