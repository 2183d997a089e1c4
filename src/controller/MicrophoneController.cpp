/*
 * Turns microphone batches into an announced level. The constructor subscribes to the shared
 * microphone; starting and stopping only steer its capture, and each batch that arrives passes
 * through a ring of absolute values to a mean, then to a level that is dispatched if it moved
 * enough. A start or an immediate stop cancels the delayed stop held in m_pendingStop. The ring is
 * emptied for a new capture or a lock, while the maximum and the last level carry on.
 */
#include "controller/MicrophoneController.h"
#include <cmath>
#include <cstdlib>
#include "Config.h"
#include "controller/AndroidExtensionController.h"
#include "enum/MarketsEnum.h"
#include "event/MicrophoneEvent.h"
#include "runtime/core/EventLoop.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/SampleDataEvent.h"

MicrophoneController::MicrophoneController() : m_microphone(&rt::Microphone::instance()) {
    // 11 kHz is the microphone's own rate; a gain of 50 leaves the level.
    m_microphone->setGain(50);
    m_microphone->setLoopBack(false);
    m_microphone->setUseEchoSuppression(true);
    m_microphone->addEventListener(rt::SampleDataEvent::SAMPLE_DATA, this, &MicrophoneController::handler_onSampleData);
}

MicrophoneController::~MicrophoneController() {
    m_microphone->removeEventListener(rt::SampleDataEvent::SAMPLE_DATA, this, &MicrophoneController::handler_onSampleData);
}

void MicrophoneController::activateMicrophone(int rateHz) {
    m_pendingStop.cancel();
    // Asked before start(), which would change both answers. A repeated activation at the same
    // rate keeps the sound already in the ring.
    if (!m_microphone->capturing() || m_microphone->captureRateHz() != rateHz) forgetWindow();
    m_microphone->start(rateHz);
}

void MicrophoneController::forgetWindow() {
    m_window.fill(0.0f);
    m_windowAt = 0;
}

void MicrophoneController::stopMicrophone() {
    m_pendingStop.cancel();
    m_microphone->stop();
}

void MicrophoneController::diactivateMicrophone() {
    // Calls at 0 and 300 ms therefore stop the capture at 500 ms, not at 800.
    if (m_pendingStop.pending()) return; // the earlier stop stands
    rt::Microphone* microphone = m_microphone;
    m_pendingStop = rt::EventLoop::current().callLater(
        rt::ms(STOP_DELAY_MS), [microphone] { microphone->stop(); }, this);
}

bool MicrophoneController::isSupportedOn(const std::string& market, unsigned width, unsigned height,
                                         bool hasMicrophone) {
    if (market == MarketsEnum::AMAZON && width == 1024 && (height == 600 || height == 580)) return false;
    return hasMicrophone;
}

bool MicrophoneController::isSupported() const {
    const Config& config = Config::instance();
    return isSupportedOn(Config::TARGET_MARKET, config.applicationWidth(), config.applicationHeight(),
                         m_microphone->available());
}

void MicrophoneController::handler_onSampleData(rt::SampleDataEvent& event) {
    // Nothing is sent on a lock, so currentActivity() keeps its last level.
    if (AndroidExtensionController::instance().isLocked()) {
        forgetWindow();
        return;
    }
    const auto& samples = event.data();
    // Only the newest samples of a batch longer than the window count.
    const size_t skip = samples.size() > WINDOW_SAMPLES ? samples.size() - WINDOW_SAMPLES : 0;
    for (size_t i = skip; i < samples.size(); ++i) {
        // A sample that is no number (a faulty device) is silence, not a level for the next 512.
        const float loudness = std::fabs(samples[i]);
        m_window[m_windowAt] = std::isfinite(loudness) ? loudness : 0.0f;
        m_windowAt = (m_windowAt + 1) % WINDOW_SAMPLES;
    }
    // Summed afresh each time, so equal windows give equal levels.
    double sum = 0;
    for (float v : m_window) sum += static_cast<double>(v);
    // Divides by the whole window, not the batch: after a clear, 128 samples of 0.4 give a mean of
    // 0.1.
    const double mean = samples.empty() ? 0.0 : sum / static_cast<double>(WINDOW_SAMPLES);
    if (mean > m_maximum) m_maximum = mean;
    // The maximum starts at 0.5 and only grows, so this never divides by zero or passes 100. A
    // mean of 0.2 gives 40 at first; a mean of 0.8 raises the maximum and gives 100.
    const int level = static_cast<int>(mean * 100.0 / m_maximum);
    // Measured from the level last sent, so slow drift adds up: after 40, a 45 stays silent and a
    // 46 goes out.
    if (std::abs(m_currentActivity - level) > ANNOUNCE_STEP) {
        MicrophoneEvent announcement(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, level);
        dispatchEvent(announcement);
        m_currentActivity = level;
    }
}
