#include "runtime/backend/sdl/SdlCaptureDevice.h"
#include <SDL.h>
#include "runtime/core/Log.h"

namespace rt {

SdlCaptureDevice::~SdlCaptureDevice() {
    stop();
    if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlCaptureDevice::initAudio() {
    if (m_subsystem) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::instance().warnOnce("capture.init", std::string("SDL audio: ") + SDL_GetError());
        return false;
    }
    m_subsystem = true;
    return true;
}

bool SdlCaptureDevice::available() { return initAudio() && SDL_GetNumAudioDevices(1) > 0; }

bool SdlCaptureDevice::start(int rate, SampleHandler onSamples) {
    stop();
    if (!initAudio()) return false;
    m_handler = std::move(onSamples);
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = BLOCK_SAMPLES;
    want.callback = &SdlCaptureDevice::receive;
    want.userdata = this;
    SDL_AudioSpec have{};
    m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (m_device == 0) {
        Log::instance().debug(std::string("SDL capture: ") + SDL_GetError());
        m_handler = nullptr;
        return false;
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlCaptureDevice::stop() {
    if (m_device) SDL_CloseAudioDevice(m_device); // waits for the callback
    m_device = 0;
    m_handler = nullptr;
}

void SdlCaptureDevice::receive(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<SdlCaptureDevice*>(self);
    if (device->m_handler)
        device->m_handler(reinterpret_cast<const float*>(stream), static_cast<size_t>(length) / sizeof(float));
}

} // namespace rt
