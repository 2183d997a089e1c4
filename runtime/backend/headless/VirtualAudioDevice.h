#pragma once
#include <vector>
#include "runtime/media/NullAudioDevice.h"

namespace rt {

// The headless backend's device: the silent clock-driven one, which can also
// keep every frame it consumed for tests to inspect.
class VirtualAudioDevice : public NullAudioDevice {
public:
    using NullAudioDevice::NullAudioDevice;

    std::string name() const override { return "virtual"; }
    void setRecording(bool on) { m_recording = on; }
    // Stereo interleaved.
    const std::vector<float>& recorded() const { return m_recorded; }

protected:
    void heard(const float* frames, int count) override;

private:
    bool m_recording = false;
    std::vector<float> m_recorded;
};

} // namespace rt
