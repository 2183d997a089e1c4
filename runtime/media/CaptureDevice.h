#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace rt {

// Where microphone samples come from: mono 32-bit float at the asked rate,
// delivered to onSamples from any thread. A device that goes away while
// capturing (an unplugged headset) calls the lost handler, from any thread,
// and delivers nothing more.
class CaptureDevice {
public:
    using SampleHandler = std::function<void(const float* samples, size_t count)>;
    using LostHandler = std::function<void()>;
    virtual ~CaptureDevice() = default;
    // Set before start(); kept across captures.
    void setLostHandler(LostHandler onLost) { m_onLost = std::move(onLost); }
    virtual bool available() = 0;
    virtual bool start(int rate, SampleHandler onSamples) = 0;
    virtual void stop() = 0;
    virtual std::string name() const = 0;

protected:
    void lost() const {
        if (m_onLost) m_onLost();
    }

private:
    LostHandler m_onLost;
};

} // namespace rt
