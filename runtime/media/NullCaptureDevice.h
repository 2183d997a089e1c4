#pragma once
#include "runtime/media/CaptureDevice.h"

namespace rt {

// No microphone: the default until the backend or main sets a real one.
class NullCaptureDevice : public CaptureDevice {
public:
    bool available() override { return false; }
    bool start(int, SampleHandler) override { return false; }
    void stop() override {}
    std::string name() const override { return "none"; }
};

} // namespace rt
