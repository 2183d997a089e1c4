/*
 * Delivers test samples through the capture handler, on the thread that calls push(); the
 * handler's presence is the running state.
 */
#include "runtime/backend/headless/ScriptedCaptureDevice.h"

namespace rt {

bool ScriptedCaptureDevice::start(int rate, SampleHandler onSamples) {
    if (!m_available) return false;
    m_rate = rate;
    m_handler = std::move(onSamples);
    return true;
}

void ScriptedCaptureDevice::unplug() {
    m_available = false;
    // Read first, because clearing the handler makes running() false.
    const bool wasRunning = running();
    m_handler = nullptr;
    if (wasRunning) lost();
}

void ScriptedCaptureDevice::push(const std::vector<float>& samples) {
    if (m_handler) m_handler(samples.data(), samples.size());
}

} // namespace rt
