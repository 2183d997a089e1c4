/*
 * Keeps one call pending on the current EventLoop while running: schedule() books tick(), and
 * tick() books the next one before it dispatches, so a listener can stop or re-time it.
 */
#include "runtime/core/Timer.h"
#include <algorithm>
#include "runtime/core/EventLoop.h"
#include "runtime/core/TimerEvent.h"

namespace rt {

Timer::Timer(double delayMs, int repeatCount)
    : m_delayMs(std::max(delayMs, MIN_DELAY_MS)), m_repeatCount(std::max(repeatCount, 0)) {}

Timer::~Timer() { m_pending.cancel(); }

void Timer::setDelay(double delayMs) {
    m_delayMs = std::max(delayMs, MIN_DELAY_MS);
    if (m_running) {
        m_pending.cancel();
        m_nextDue = EventLoop::current().now();
        schedule();
    }
}

void Timer::start() {
    if (m_running) return;
    m_running = true;
    m_nextDue = EventLoop::current().now();
    schedule();
}

void Timer::stop() {
    m_running = false;
    m_pending.cancel();
}

void Timer::reset() {
    stop();
    m_count = 0;
}

void Timer::schedule() {
    // Added to the last due time, not to now, so lateness does not build up; 41.7 ms adds 41700
    // microseconds.
    m_nextDue += Duration(static_cast<long long>(m_delayMs * 1000.0));
    m_pending = EventLoop::current().callAt(m_nextDue, [this] { tick(); }, this);
}

void Timer::tick() {
    if (!m_running) return;
    ++m_count;
    const bool last = m_repeatCount > 0 && m_count >= m_repeatCount;
    if (last) m_running = false;
    else schedule();
    // A listener may destroy this timer, so the token is taken before the dispatch and checked
    // before any member is used again.
    std::weak_ptr<void> alive = lifeToken();
    TimerEvent tickEvent(TimerEvent::TIMER);
    dispatchEvent(tickEvent);
    if (alive.expired() || !last) return;
    TimerEvent done(TimerEvent::TIMER_COMPLETE);
    dispatchEvent(done);
}

} // namespace rt
