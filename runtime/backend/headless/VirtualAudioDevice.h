#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "runtime/core/CallHandle.h"
#include "runtime/core/Time.h"
#include "runtime/media/AudioDevice.h"

namespace rt {

class EventLoop;

// An audio device without hardware: it consumes the mixer's output as the
// loop's clock moves, at the end of every turn and whenever the mixer
// changes a channel. It keeps a call on the loop at the moment the next
// channel ends, so under virtual time advance() stops there and the end is
// delivered at its exact time, in order with timers. On the real clock it
// is the silent device that keeps time when no sound card exists.
// With an output latency it models a sound card's queue: it mixes that far
// ahead of the clock, as a card's buffer is filled before it is heard.
class VirtualAudioDevice : public AudioDevice {
public:
    explicit VirtualAudioDevice(EventLoop& loop);
    ~VirtualAudioDevice() override;

    bool start(Mixer& mixer) override;
    void stop() override;
    std::string name() const override { return "virtual"; }
    void sync() override;
    double outputLatencyMs() const override;
    // Set before the device starts; 0 (the default) mixes exactly up to the clock.
    void setOutputLatencyMs(double ms);

    // Keeps every mixed frame (stereo interleaved) for tests to inspect.
    void setRecording(bool on) { m_recording = on; }
    const std::vector<float>& recorded() const { return m_recorded; }
    std::int64_t consumedFrames() const { return m_consumed; }

private:
    void planWakeUp();

    EventLoop& m_loop;
    std::weak_ptr<void> m_loopLife;
    Mixer* m_mixer = nullptr;
    std::uint64_t m_hook = 0;
    TimePoint m_base{0};
    std::int64_t m_consumed = 0;
    std::int64_t m_latencyFrames = 0;
    bool m_pulling = false;
    CallHandle m_wake;
    TimePoint m_wakeAt{-1};
    bool m_recording = false;
    std::vector<float> m_recorded;
    std::vector<float> m_buffer;
};

} // namespace rt
