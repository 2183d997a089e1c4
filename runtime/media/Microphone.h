#pragma once
#include <memory>
#include <mutex>
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/EventLoop.h"
#include "runtime/media/CaptureDevice.h"

namespace rt {

// The default microphone: 11025 Hz, mono, 32-bit float; a capture may ask
// for another rate (speech is recorded at the mixer's). While capturing it
// sends "sampleData" on the event loop in the batches the device hands over
// (SDL's are 12 ms at most), cut to at most MAX_BATCH samples (46 ms at
// 11025 Hz). Gain runs from 0 to 100; 50
// leaves the level as captured. Loop-back to the speaker is not offered
// (always off); echo suppression is a flag the capture device may honour.
class Microphone : public EventDispatcher {
public:
    static constexpr int RATE_HZ = 11025;
    static constexpr size_t MAX_BATCH = 512;
    static constexpr double NEUTRAL_GAIN = 50.0;

    static Microphone& instance();
    // Whether a microphone can be used.
    static bool isSupported() { return instance().available(); }

    // The SDL capture device in real runs (set by main), a scripted one in
    // tests; none (NullCaptureDevice) until one is set. Call on the event thread.
    void setCaptureDevice(std::unique_ptr<CaptureDevice> device);
    CaptureDevice* captureDevice() const { return m_device.get(); }
    bool available();

    // Rate in kHz as the platform names it (11 means 11025 Hz).
    int rate() const { return 11; }
    double gain() const;
    void setGain(double gain);
    bool loopBack() const { return false; }
    void setLoopBack(bool on);
    bool useEchoSuppression() const { return m_echoSuppression; }
    void setUseEchoSuppression(bool on) { m_echoSuppression = on; }

    // Starting at another rate than the running capture's restarts it.
    void start(int rateHz = RATE_HZ);
    void stop();
    bool capturing() const { return m_capturing; }
    // The rate of the running (or last) capture, in Hz.
    int captureRateHz() const { return m_rateHz; }

    // Back to a fresh state (tests reuse the process).
    void resetForTests();

private:
    Microphone() = default;
    ~Microphone();
    // Run on the device's thread.
    void handler_onSamples(const float* samples, size_t count);
    void handler_onDeviceLost();

    std::unique_ptr<CaptureDevice> m_device;
    mutable std::mutex m_mutex; // guards gain and the loop, read by the device thread
    double m_gain = NEUTRAL_GAIN;
    std::shared_ptr<EventLoop::Poster> m_poster;
    bool m_echoSuppression = true;
    bool m_capturing = false;
    int m_rateHz = RATE_HZ;
};

} // namespace rt
