/*
 * Plays the mixer's output through an SDL audio device whose callback runs on SDL's own thread.
 * start() opens and unpauses the device, fill() then pulls blocks from the mixer, and stop() wakes
 * and closes it. The mixer is held by plain pointer, so it must stay alive from start() until
 * stop() returns.
 */
#include "runtime/backend/sdl/SdlAudioDevice.h"
#include <SDL.h>
#include "runtime/core/Log.h"
#include "runtime/media/Mixer.h"

namespace rt {

SdlAudioDevice::~SdlAudioDevice() { stop(); }

bool SdlAudioDevice::start(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::instance().debug(std::string("SDL audio: ") + SDL_GetError());
        return false;
    }
    m_subsystem = true;
    m_mixer = &mixer;
    SDL_AudioSpec want{};
    want.freq = Mixer::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::OUTPUT_CHANNELS;
    want.samples = BLOCK_FRAMES;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the card wants.
    m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (m_device == 0) {
        Log::instance().debug(std::string("SDL audio: ") + SDL_GetError());
        // m_device is 0 here, so this only gives back the subsystem and clears the mixer.
        stop();
        return false;
    }
    // 1024 frames at 44100 Hz give 1.5 * 1024 * 1000 / 44100, about 34.8 ms.
    m_latencyMs = have.freq > 0 ? 1.5 * have.samples * 1000.0 / have.freq : 0;
    m_releasing.store(false);
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlAudioDevice::stop() {
    if (m_device) {
        // Closing waits for the callback, which may be asleep waiting for a voice.
        m_releasing.store(true);
        m_mixer->wakeIdleDevice();
        // The callback reads m_mixer, so the pointer is cleared only after this returns.
        SDL_CloseAudioDevice(m_device);
    }
    m_device = 0;
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
    m_mixer = nullptr;
    m_latencyMs = 0;
}

std::string SdlAudioDevice::name() const {
    const char* driver = SDL_GetCurrentAudioDriver();
    return std::string("SDL ") + (driver ? driver : "audio");
}

void SdlAudioDevice::fill(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // length is in bytes: 8192 bytes of stereo float are 1024 frames.
    const int frames = length / static_cast<int>(sizeof(float) * Mixer::OUTPUT_CHANNELS);
    Mixer& mixer = *device->m_mixer;
    if (mixer.idleFor(SLEEP_AFTER_FRAMES) && !device->m_releasing.load()) {
        device->m_asleep.store(true);
        mixer.waitForVoice(device->m_releasing);
        device->m_asleep.store(false);
    }
    mixer.mix(reinterpret_cast<float*>(stream), frames);
    device->m_framesPulled.fetch_add(frames);
}

} // namespace rt
