#pragma once
#include <atomic>
#include <cstdint>
#include "runtime/media/AudioDevice.h"
#include "runtime/media/Mixer.h"

namespace rt {

// The sound card through SDL: 44100 Hz stereo float; SDL's own thread pulls
// the mixer in blocks of BLOCK_FRAMES. After SLEEP_AFTER_FRAMES with nothing
// playing, that thread sleeps inside the callback until a voice starts, so a
// silent app does not wake 43 times a second (a paused SDL 2 device keeps
// its thread running, writing silence). The card simply runs dry meanwhile;
// the first block after waking is mixed from the new voice's first frame.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int BLOCK_FRAMES = 1024;
    static constexpr std::int64_t SLEEP_AFTER_FRAMES = Mixer::SAMPLE_RATE / 2;

    ~SdlAudioDevice() override;
    bool start(Mixer& mixer) override;
    void stop() override;
    std::string name() const override;
    // The callback fills one buffer while the one before it plays: what it
    // mixes is heard one to two buffers later, 1.5 on average.
    double outputLatencyMs() const override { return m_latencyMs; }
    bool pullsFromItsOwnThread() const override { return true; }
    // Whether SDL's thread sleeps for want of anything to play.
    bool asleep() const { return m_asleep.load(); }
    // Frames SDL's thread has pulled so far: a sign of life of a thread that is not ours.
    std::int64_t framesPulled() const { return m_framesPulled.load(); }

private:
    static void fill(void* self, std::uint8_t* stream, int length);

    Mixer* m_mixer = nullptr;
    std::uint32_t m_device = 0;
    bool m_subsystem = false;
    double m_latencyMs = 0;
    std::atomic<bool> m_releasing{false};
    std::atomic<bool> m_asleep{false};
    std::atomic<std::int64_t> m_framesPulled{0};
};

} // namespace rt
