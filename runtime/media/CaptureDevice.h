#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace rt {

// Where microphone samples come from: mono 32-bit float at the asked rate,
// delivered to onSamples from any thread.
class CaptureDevice {
public:
    using SampleHandler = std::function<void(const float* samples, size_t count)>;
    virtual ~CaptureDevice() = default;
    virtual bool available() = 0;
    virtual bool start(int rate, SampleHandler onSamples) = 0;
    virtual void stop() = 0;
    virtual std::string name() const = 0;
};

} // namespace rt
