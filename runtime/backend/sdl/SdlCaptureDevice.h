#pragma once
#include <cstdint>
#include "runtime/media/CaptureDevice.h"

namespace rt {

// The default capture device through SDL, asked for exactly the rate and
// format wanted (SDL converts if the hardware differs).
class SdlCaptureDevice : public CaptureDevice {
public:
    static constexpr int BLOCK_SAMPLES = 512;

    ~SdlCaptureDevice() override;
    bool available() override;
    bool start(int rate, SampleHandler onSamples) override;
    void stop() override;
    std::string name() const override { return "SDL capture"; }

private:
    static void receive(void* self, std::uint8_t* stream, int length);
    bool initAudio();

    SampleHandler m_handler;
    std::uint32_t m_device = 0;
    bool m_subsystem = false;
};

} // namespace rt
