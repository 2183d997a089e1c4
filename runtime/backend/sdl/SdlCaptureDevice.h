#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>
#include "runtime/media/CaptureDevice.h"

union SDL_Event;

namespace rt {

// A recording device through SDL, asked for exactly the rate and format
// wanted (SDL converts if the hardware differs): the one named at creation
// if SDL lists it, else the default. available() is true only when the
// device can be opened. SDL's report that the open device went away ends
// the capture through the lost handler.
class SdlCaptureDevice : public CaptureDevice {
public:
    // A sample waits in the device's buffer until the buffer is full, so
    // buffers are short: the largest power of two of at most 12 ms (128
    // samples at 11025 Hz, 512 at 44100 or 48000 Hz).
    static int blockSamples(int rate);

    // An empty name: the default recording device.
    explicit SdlCaptureDevice(std::string wantedName = {});
    ~SdlCaptureDevice() override;
    bool available() override;
    bool start(int rate, SampleHandler onSamples) override;
    void stop() override;
    std::string name() const override { return m_wantedName.empty() ? "SDL capture" : "SDL capture " + m_wantedName; }

    // The recording devices SDL knows, by name (for --list-microphones).
    static std::vector<std::string> deviceNames();

private:
    static void receive(void* self, std::uint8_t* stream, int length);
    static int watchEvents(void* self, SDL_Event* event);
    bool initAudio();
    // The name to open: the wanted one when SDL lists it, else null (the default).
    const char* chosenName();
    std::uint32_t open(int rate, bool withCallback);

    std::string m_wantedName;
    SampleHandler m_handler;
    std::uint32_t m_device = 0;
    std::atomic<std::uint32_t> m_watched{0};
    bool m_subsystem = false;
    bool m_watching = false;
};

} // namespace rt
