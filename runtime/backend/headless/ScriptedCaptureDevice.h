#pragma once
#include <vector>
#include "runtime/media/CaptureDevice.h"

namespace rt {

// A microphone for tests: push() hands samples to the capture as if the
// hardware had recorded them.
class ScriptedCaptureDevice : public CaptureDevice {
public:
    explicit ScriptedCaptureDevice(bool available = true) : m_available(available) {}

    bool available() override { return m_available; }
    bool start(int rate, SampleHandler onSamples) override;
    void stop() override { m_handler = nullptr; }
    std::string name() const override { return "scripted"; }

    // Ignored while not capturing, as a real device would be.
    void push(const std::vector<float>& samples);
    // The device goes away mid-capture, as an unplugged headset does; plug()
    // brings it back for the next start.
    void unplug();
    void plug() { m_available = true; }
    bool running() const { return static_cast<bool>(m_handler); }
    int rate() const { return m_rate; }

private:
    bool m_available;
    int m_rate = 0;
    SampleHandler m_handler;
};

} // namespace rt
