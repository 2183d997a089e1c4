/*
 * Appends the samples of consumed frames, all channels interleaved, while recording is switched
 * on.
 */
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/media/Mixer.h"

namespace rt {

void VirtualAudioDevice::heard(const float* frames, int count) {
    if (m_recording) m_recorded.insert(m_recorded.end(), frames, frames + count * Mixer::OUTPUT_CHANNELS);
}

} // namespace rt
