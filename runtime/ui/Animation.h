#pragma once
#include <functional>
#include "runtime/core/CallHandle.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/Time.h"

namespace rt {

// The time step under every effect and tween: from start() it calls
// update(t) with t the elapsed share of the duration, from 0 to 1, about 60
// times a second on the loop's clock and once exactly at the end (t = 1),
// then the end callback once. Repeats run the update again from 0.
class Animation : public Receiver {
public:
    Animation(double durationSeconds, std::function<void(double)> update, std::function<void()> onEnd = {});
    ~Animation() override;

    // 1 plays once; 0 repeats until stopped.
    void setRepeatCount(int n) { m_repeatCount = n; }
    int repeatCount() const { return m_repeatCount; }
    double duration() const { return m_duration; }

    void start();
    // Halts where it is: no end state, no end callback.
    void stop();
    // Jumps to the end state and calls back (once).
    void end();
    bool isPlaying() const { return m_playing; }

    // Moves the animation to elapsed seconds after its start (the clock's tick).
    void step(double elapsedSeconds);

    static constexpr double STEP_SECONDS = 1.0 / 60.0;

private:
    void scheduleNext();
    void finish();

    double m_duration;
    std::function<void(double)> m_update;
    std::function<void()> m_onEnd;
    int m_repeatCount = 1;
    bool m_playing = false;
    TimePoint m_start{0};
    CallHandle m_next;
};

} // namespace rt
