/*
 * Records mono float samples from an SDL device and hands them to the handler given to start().
 * start() first stops an earlier capture, so one capture runs at a time. Samples arrive through
 * receive() on SDL's audio thread, while watchEvents() compares removal reports with m_watched,
 * the atomic id of the device being captured. The audio subsystem and the event watch, once
 * acquired, are kept across stop() and released by the destructor.
 */
#include "runtime/backend/sdl/SdlCaptureDevice.h"
#include <SDL.h>
#include "runtime/core/Log.h"
#include "runtime/media/Microphone.h"

namespace rt {

SdlCaptureDevice::SdlCaptureDevice(std::string wantedName) : m_wantedName(std::move(wantedName)) {}

SdlCaptureDevice::~SdlCaptureDevice() {
    stop();
    if (m_watching) SDL_DelEventWatch(&SdlCaptureDevice::watchEvents, this);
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

std::vector<std::string> SdlCaptureDevice::deviceNames() {
    std::vector<std::string> names;
    // SDL counts subsystem inits, so this balanced pair leaves a capture already running
    // undisturbed.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return names;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i)
        if (const char* n = SDL_GetAudioDeviceName(i, 1)) names.emplace_back(n);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}

// Only a name SDL itself lists goes to the audio driver.
const char* SdlCaptureDevice::chosenName() {
    if (m_wantedName.empty()) return nullptr;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* n = SDL_GetAudioDeviceName(i, 1);
        // SDL owns the string; open() uses it at once, before the device list is queried again.
        if (n && m_wantedName == n) return n;
    }
    Log::instance().warnOnce("capture.name", "no microphone named \"" + m_wantedName +
                                                 "\"; the default one is used (tandrel --list-microphones lists them)");
    return nullptr;
}

int SdlCaptureDevice::blockSamples(int rate) {
    // At 16000 Hz the limit is 192 samples, so doubling stops at 128; 16 is the floor for very low
    // rates.
    int samples = 16;
    while (samples * 2 <= rate * 12 / 1000) samples *= 2;
    return samples;
}

std::uint32_t SdlCaptureDevice::open(int rate, bool withCallback) {
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = static_cast<Uint16>(blockSamples(rate));
    if (withCallback) {
        want.callback = &SdlCaptureDevice::receive;
        want.userdata = this;
    }
    SDL_AudioSpec have{};
    return SDL_OpenAudioDevice(chosenName(), 1, &want, &have, 0);
}

// Usable means it opens: a listed device may be busy or gone, and some
// drivers list nothing yet open a default.
bool SdlCaptureDevice::available() {
    if (m_device) return true;
    if (!initAudio()) return false;
    // Opened without a callback and left paused, the probe delivers nothing to a handler.
    const std::uint32_t probe = open(Microphone::RATE_HZ, false);
    if (probe == 0) return false;
    SDL_CloseAudioDevice(probe);
    return true;
}

bool SdlCaptureDevice::start(int rate, SampleHandler onSamples) {
    stop();
    if (!initAudio()) return false;
    if (!m_watching) {
        SDL_AddEventWatch(&SdlCaptureDevice::watchEvents, this);
        m_watching = true;
    }
    // Set before the device opens, because receive() reads it from another thread.
    m_handler = std::move(onSamples);
    m_device = open(rate, true);
    if (m_device == 0) {
        Log::instance().debug(std::string("SDL capture: ") + SDL_GetError());
        m_handler = nullptr;
        return false;
    }
    m_watched = m_device;
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void SdlCaptureDevice::stop() {
    // Cleared before closing, so that a removal reported from here on is not taken for a loss.
    m_watched = 0;
    if (m_device) SDL_CloseAudioDevice(m_device); // waits for the callback
    m_device = 0;
    m_handler = nullptr;
}

void SdlCaptureDevice::receive(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<SdlCaptureDevice*>(self);
    if (device->m_handler)
        device->m_handler(reinterpret_cast<const float*>(stream), static_cast<size_t>(length) / sizeof(float));
}

// Runs on whichever thread SDL reports the removal from.
int SdlCaptureDevice::watchEvents(void* self, SDL_Event* event) {
    auto* device = static_cast<SdlCaptureDevice*>(self);
    if (event->type == SDL_AUDIODEVICEREMOVED && event->adevice.iscapture && device->m_watched != 0 &&
        event->adevice.which == device->m_watched) {
        // Cleared first, so that a repeated report does not call lost() again. m_device is not
        // touched here; closing is left to stop().
        device->m_watched = 0;
        device->lost();
    }
    // SDL ignores the result of an event watch.
    return 1;
}

} // namespace rt
