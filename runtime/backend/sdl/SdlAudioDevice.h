#pragma once
#include <cstdint>
#include "runtime/media/AudioDevice.h"

namespace rt {

// The sound card through SDL: 44100 Hz stereo float; SDL's own thread pulls
// the mixer in blocks of BLOCK_FRAMES.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int BLOCK_FRAMES = 1024;

    ~SdlAudioDevice() override;
    bool start(Mixer& mixer) override;
    void stop() override;
    std::string name() const override;
    // The callback fills one buffer while the one before it plays: what it
    // mixes is heard one to two buffers later, 1.5 on average.
    double outputLatencyMs() const override { return m_latencyMs; }

private:
    static void fill(void* self, std::uint8_t* stream, int length);

    Mixer* m_mixer = nullptr;
    std::uint32_t m_device = 0;
    bool m_subsystem = false;
    double m_latencyMs = 0;
};

} // namespace rt
