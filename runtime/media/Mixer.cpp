#include "runtime/media/Mixer.h"
#include <algorithm>
#include <cmath>
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"
#include "runtime/media/NullAudioDevice.h"
#include "runtime/media/SoundChannel.h"

namespace rt {

Mixer& Mixer::instance() {
    static Mixer mixer;
    return mixer;
}

void Mixer::setDevice(std::unique_ptr<AudioDevice> device) {
    // The old device is stopped outside the lock: its thread may be waiting for it.
    std::unique_ptr<AudioDevice> old = std::move(m_device);
    if (old) old->stop();
    old.reset();
    m_loop = &EventLoop::current();
    m_loopLife = m_loop->lifeToken();
    m_poster = m_loop->poster();
    if (device && !device->start(*this)) {
        Log::instance().warnOnce("mixer.device", "audio device " + device->name() + " unavailable; sound is silent");
        device.reset();
    }
    if (!device) {
        device = std::make_unique<NullAudioDevice>(*m_loop);
        device->start(*this);
    }
    m_device = std::move(device);
}

void Mixer::ensureDevice() {
    if (m_device && !m_loopLife.expired()) return;
    {
        std::lock_guard lock(m_mutex);
        m_voices.clear();
    }
    setDevice(nullptr);
}

void Mixer::syncDevice() {
    if (m_device && !m_loopLife.expired()) m_device->sync();
}

void Mixer::shutdown() {
    std::unique_ptr<AudioDevice> old = std::move(m_device);
    if (old) old->stop();
    std::lock_guard lock(m_mutex);
    m_voices.clear();
    m_loop = nullptr;
    m_loopLife.reset();
    m_poster.reset();
}

void Mixer::resetForTests() {
    shutdown();
    std::lock_guard lock(m_mutex);
    m_master = 1.0f;
}

void Mixer::setMasterVolume(double volume) {
    std::lock_guard lock(m_mutex);
    m_master = static_cast<float>(std::clamp(volume, 0.0, 1.0));
}

double Mixer::masterVolume() const {
    std::lock_guard lock(m_mutex);
    return m_master;
}

int Mixer::mix(float* out, int frames) {
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * OUTPUT_CHANNELS, 0.0f);
    std::vector<std::pair<SoundChannel*, std::weak_ptr<void>>> ended;
    float master;
    {
        std::lock_guard lock(m_mutex);
        master = m_master;
        for (auto& voice : m_voices) {
            if (voice->stopped || voice->ended) continue;
            if (voice->audio->failed()) {
                voice->stopped = true;
                continue;
            }
            std::int64_t done = 0;
            for (;;) {
                // Whether the sound was whole before reading: then a short read is its end.
                const bool whole = voice->audio->complete();
                const std::int64_t got =
                    voice->audio->mixInto(out + done * OUTPUT_CHANNELS, voice->cursor, frames - done, voice->volume);
                voice->cursor += got;
                voice->consumed += got;
                done += got;
                if (!whole) break; // waiting for the decoder
                const std::int64_t total = voice->audio->frames();
                if (voice->cursor < total) break; // the block is full
                // The end of a pass is handled at once, so an end is never late by a block.
                if (--voice->passesLeft > 0 && voice->startFrame < total) {
                    voice->cursor = voice->startFrame;
                    if (done == frames) break;
                    continue;
                }
                voice->ended = true;
                ended.emplace_back(voice->owner, voice->ownerLife);
                break;
            }
        }
        std::erase_if(m_voices, [](const auto& v) { return v->stopped || v->ended; });
    }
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
    if (!ended.empty() && m_poster) {
        for (auto& [owner, life] : ended) {
            if (!owner) continue;
            m_poster->post([owner = owner, life = life] {
                if (!life.expired()) owner->handler_onMixerEnd();
            });
        }
    }
    return static_cast<int>(ended.size());
}

std::optional<std::int64_t> Mixer::framesUntilNextEnd() const {
    std::lock_guard lock(m_mutex);
    std::optional<std::int64_t> best;
    for (const auto& voice : m_voices) {
        if (voice->stopped || voice->ended || !voice->audio->complete() || voice->audio->failed()) continue;
        const std::int64_t total = voice->audio->frames();
        const std::int64_t pass = std::max<std::int64_t>(total - voice->startFrame, 0);
        const std::int64_t left = std::max<std::int64_t>(total - voice->cursor, 0) + (voice->passesLeft - 1) * pass;
        if (!best || left < *best) best = left;
    }
    return best;
}

size_t Mixer::playingCount() const {
    std::lock_guard lock(m_mutex);
    return m_voices.size();
}

std::shared_ptr<Mixer::Voice> Mixer::startVoice(std::shared_ptr<const DecodedAudio> audio, std::int64_t startFrame,
                                                std::int64_t passes, float volume, SoundChannel* owner) {
    ensureDevice();
    syncDevice();
    auto voice = std::make_shared<Voice>();
    voice->audio = std::move(audio);
    voice->startFrame = std::max<std::int64_t>(startFrame, 0);
    voice->cursor = voice->startFrame;
    voice->passesLeft = std::max<std::int64_t>(passes, 1);
    voice->volume = volume;
    voice->owner = owner;
    if (owner) voice->ownerLife = owner->lifeToken();
    {
        std::lock_guard lock(m_mutex);
        m_voices.push_back(voice);
    }
    syncDevice(); // lets a clock-driven device plan the wake-up for this end
    return voice;
}

void Mixer::stopVoice(const std::shared_ptr<Voice>& voice) {
    syncDevice();
    std::lock_guard lock(m_mutex);
    voice->stopped = true;
    std::erase(m_voices, voice);
}

std::int64_t Mixer::voiceFrame(const std::shared_ptr<Voice>& voice) const {
    const_cast<Mixer*>(this)->syncDevice();
    std::lock_guard lock(m_mutex);
    return voice->cursor;
}

void Mixer::setVoiceVolume(const std::shared_ptr<Voice>& voice, float volume) {
    syncDevice();
    std::lock_guard lock(m_mutex);
    voice->volume = volume;
}

} // namespace rt
