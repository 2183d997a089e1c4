#pragma once
#include <cstdint>
#include <memory>
#include <vector>
#include "runtime/core/CallHandle.h"
#include "runtime/core/Time.h"
#include "runtime/media/AudioDevice.h"

namespace rt {

class EventLoop;

// The silent device that keeps time when there is no sound card, and the
// mixer's default: it consumes the mixer's output as the loop's clock moves,
// at the end of every turn and whenever the mixer changes a channel. It
// keeps a call on the loop at the moment the next channel ends, so under
// virtual time advance() stops there and the end is delivered at its exact
// time, in order with timers. With an output latency it models a sound
// card's queue: it mixes that far ahead of the clock, as a card's buffer is
// filled before it is heard.
class NullAudioDevice : public AudioDevice {
public:
    explicit NullAudioDevice(EventLoop& loop);
    ~NullAudioDevice() override;

    bool start(Mixer& mixer) override;
    void stop() override;
    std::string name() const override { return "silent"; }
    void sync() override;
    double outputLatencyMs() const override;
    // Set before the device starts; 0 (the default) mixes exactly up to the clock.
    void setOutputLatencyMs(double ms);

    std::int64_t consumedFrames() const { return m_consumed; }

protected:
    // Every mixed chunk, stereo interleaved, as it would have been heard.
    virtual void heard(const float* /*frames*/, int /*count*/) {}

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
    std::vector<float> m_buffer;
};

} // namespace rt
