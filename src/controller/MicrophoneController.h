#pragma once
#include <array>
#include <cstddef>
#include <string>
#include "runtime/core/CallHandle.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/media/Microphone.h"

namespace rt {
class SampleDataEvent;
} // namespace rt

// Turns the microphone's sound into a blowing level from 0 to 100, measured
// against the loudest sound heard so far (so it adapts to the device and the
// child), and sends MicrophoneEvent whenever the level moved by more than 5.
// Batches arrive only while a capture runs; those that come while the device
// is locked are ignored. The maximum and the level last sent last the whole run.
//
// Each batch is measured as the mean loudness of the last WINDOW_SAMPLES
// samples heard (the batch and those before it, silence before the capture
// began): the device hands over short batches so a blow is heard soon, and
// the window keeps what counts as a blow as long as it was, so a click or a
// word's burst is no blow.
class MicrophoneController : public rt::EventDispatcher {
public:
    // The maximum before anything louder was heard.
    static constexpr double INITIAL_MAXIMUM = 0.5;
    // A change of at most this much is not announced.
    static constexpr int ANNOUNCE_STEP = 5;
    static constexpr long long STOP_DELAY_MS = 500;
    // 46 ms at 11025 Hz.
    static constexpr size_t WINDOW_SAMPLES = 512;

    static MicrophoneController& instance() { return rt::SharedInstance<MicrophoneController>::get(); }

    // Does nothing; calling it creates the controller early.
    void init() {}
    // Starts capturing (again from capturing: no change) and cancels a stop
    // still pending, so a page that turns quickly keeps the next one's capture.
    // Another rate than the microphone's own is for recording speech.
    void activateMicrophone(int rateHz = rt::Microphone::RATE_HZ);
    // Stops the capture at once (a recording that ends), cancelling a pending stop.
    void stopMicrophone();
    // Stops the capture 500 ms later, unless it is activated meanwhile.
    void diactivateMicrophone();
    // The device has a usable microphone, except on the Amazon market's 1024 x
    // 600 and 1024 x 580 devices.
    bool isSupported() const;
    static bool isSupportedOn(const std::string& market, unsigned width, unsigned height, bool hasMicrophone);
    int currentActivity() const { return m_currentActivity; }
    rt::Microphone& microphone() const { return *m_microphone; }

private:
    friend class rt::SharedInstance<MicrophoneController>;
    MicrophoneController();
    ~MicrophoneController() override;

    void handler_onSampleData(rt::SampleDataEvent& event);
    // The window hears silence again (a new capture, a lock).
    void forgetWindow();

    rt::Microphone* m_microphone;
    rt::CallHandle m_pendingStop;
    std::array<float, WINDOW_SAMPLES> m_window{}; // absolute values, a ring
    size_t m_windowAt = 0;
    double m_maximum = INITIAL_MAXIMUM;
    int m_currentActivity = 0;
};
