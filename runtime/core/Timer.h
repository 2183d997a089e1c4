#pragma once
#include "runtime/core/CallHandle.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Time.h"

namespace rt {

// A repeating timer on the current EventLoop. Ticks are due at start + n * delay,
// so a late turn never shifts the ones after it. repeatCount 0 repeats without
// end. Sends "timer" on every tick and "timerComplete" after the last one.
// A destroyed timer never fires.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the count back to 0.
    void reset();

    bool running() const { return m_running; }
    int currentCount() const { return m_count; }
    double delay() const { return m_delayMs; }
    void setDelay(double delayMs);
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int count) { m_repeatCount = count; }

    // Delays below one millisecond are raised to it, so a timer always lets time pass.
    static constexpr double MIN_DELAY_MS = 1.0;

private:
    void schedule();
    void tick();

    double m_delayMs;
    int m_repeatCount;
    int m_count = 0;
    bool m_running = false;
    TimePoint m_nextDue{0};
    CallHandle m_pending;
};

} // namespace rt
