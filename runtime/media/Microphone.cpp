/*
 * Carries samples from the capture device's thread to the event loop, where they are dispatched as
 * events. start() stores the loop's poster and hands the device a callback; that callback takes
 * poster and gain under m_mutex, scales the samples and posts them in batches. The posted work
 * checks on the loop that the object lives and capture is still on. A lost device takes the same
 * route and ends in stop().
 */
#include "runtime/media/Microphone.h"
#include <algorithm>
#include <vector>
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"
#include "runtime/media/NullCaptureDevice.h"
#include "runtime/media/SampleDataEvent.h"

namespace rt {

Microphone& Microphone::instance() {
    static Microphone microphone;
    return microphone;
}

// At the process's end the device may still be capturing: its thread calls
// handler_onSamples, so it is stopped before the members that handler uses go.
Microphone::~Microphone() { m_device.reset(); }

void Microphone::setCaptureDevice(std::unique_ptr<CaptureDevice> device) {
    const bool wasCapturing = m_capturing;
    // Ends capture on the old device while m_device still points to it; the new one then resumes
    // at the same rate.
    stop();
    m_device = std::move(device);
    if (m_device) m_device->setLostHandler([this] { handler_onDeviceLost(); });
    if (wasCapturing) start(m_rateHz);
}

bool Microphone::available() {
    if (!m_device) setCaptureDevice(std::make_unique<NullCaptureDevice>());
    return m_device->available();
}

double Microphone::gain() const {
    std::lock_guard lock(m_mutex);
    return m_gain;
}

void Microphone::setGain(double gain) {
    std::lock_guard lock(m_mutex);
    m_gain = std::clamp(gain, 0.0, 100.0);
}

void Microphone::setLoopBack(bool on) {
    if (on) Log::instance().warnOnce("microphone.loopback", "microphone loop-back is not offered; it stays off");
}

void Microphone::start(int rateHz) {
    if (m_capturing && rateHz == m_rateHz) return;
    stop();
    if (!available()) {
        Log::instance().warnOnce("microphone.none", "no microphone; capture gives nothing");
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        // Set before the device starts, since samples may arrive at once from another thread and
        // are discarded without a poster.
        m_poster = EventLoop::current().poster();
    }
    m_rateHz = rateHz;
    // If the device refuses, m_capturing stays false and a later start() tries again.
    m_capturing = m_device->start(rateHz, [this](const float* s, size_t n) { handler_onSamples(s, n); });
}

void Microphone::stop() {
    if (!m_capturing) return;
    m_capturing = false;
    if (m_device) m_device->stop();
}

void Microphone::resetForTests() {
    stop();
    // Done before taking m_mutex: the sample handler locks it too, so a device waiting for its
    // thread to finish could deadlock.
    m_device.reset();
    std::lock_guard lock(m_mutex);
    m_gain = NEUTRAL_GAIN;
    m_echoSuppression = true;
    m_rateHz = RATE_HZ;
    m_poster.reset();
}

// The capture ends as if stopped, so a later start() tries the device again.
void Microphone::handler_onDeviceLost() {
    std::shared_ptr<EventLoop::Poster> poster;
    {
        std::lock_guard lock(m_mutex);
        poster = m_poster;
    }
    if (!poster) return;
    std::weak_ptr<void> life = lifeToken();
    // stop() is left to the loop because this runs on the device's thread, while m_capturing has
    // no lock.
    poster->post([this, life] {
        if (life.expired() || !m_capturing) return;
        Log::instance().warn("the microphone went away; capture ended");
        stop();
    });
}

void Microphone::handler_onSamples(const float* samples, size_t count) {
    std::shared_ptr<EventLoop::Poster> poster;
    float factor;
    {
        std::lock_guard lock(m_mutex);
        poster = m_poster;
        // Gain 50 gives factor 1, 100 gives 2 and 0 gives silence; one factor serves the whole
        // call.
        factor = static_cast<float>(m_gain / NEUTRAL_GAIN);
    }
    if (!poster) return;
    std::weak_ptr<void> life = lifeToken();
    for (size_t at = 0; at < count; at += MAX_BATCH) {
        // 1200 samples go out as 512, 512 and 176.
        const size_t n = std::min(MAX_BATCH, count - at);
        std::vector<float> batch(samples + at, samples + at + n);
        // At factor 2 a sample of 0.7 would be 1.4 and is cut to 1.
        for (float& v : batch) v = std::clamp(v * factor, -1.0f, 1.0f);
        poster->post([this, life, batch = std::move(batch)]() mutable {
            // Samples still in flight after stop() are dropped.
            if (life.expired() || !m_capturing) return;
            SampleDataEvent event(std::move(batch));
            dispatchEvent(event);
        });
    }
}

} // namespace rt
