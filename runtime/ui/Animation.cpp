#include "runtime/ui/Animation.h"
#include <algorithm>
#include <cmath>
#include "runtime/core/EventLoop.h"

namespace rt {

Animation::Animation(double durationSeconds, std::function<void(double)> update, std::function<void()> onEnd)
    : m_duration(std::max(0.0, durationSeconds)), m_update(std::move(update)), m_onEnd(std::move(onEnd)) {}

Animation::~Animation() { m_next.cancel(); }

void Animation::start() {
    m_next.cancel();
    m_playing = true;
    m_start = EventLoop::hasCurrent() ? EventLoop::current().now() : TimePoint(0);
    if (m_update) m_update(0);
    if (m_duration <= 0) {
        finish();
        return;
    }
    scheduleNext();
}

void Animation::stop() {
    m_playing = false;
    m_next.cancel();
}

void Animation::end() {
    if (!m_playing) return;
    m_next.cancel();
    if (m_update) m_update(1);
    finish();
}

void Animation::finish() {
    m_playing = false;
    m_next.cancel();
    if (auto cb = m_onEnd) cb(); // a copy: the callback may destroy this animation
}

void Animation::step(double elapsed) {
    if (!m_playing) return;
    if (m_duration <= 0) return end();
    const double cycles = elapsed / m_duration;
    if (m_repeatCount > 0 && cycles >= m_repeatCount) return end();
    double t = cycles - std::floor(cycles);
    if (m_update) m_update(t);
}

void Animation::scheduleNext() {
    if (!EventLoop::hasCurrent()) return;
    EventLoop& loop = EventLoop::current();
    TimePoint next = loop.now() + seconds(STEP_SECONDS);
    const bool ends = m_repeatCount > 0;
    // The last step lands exactly on the end.
    const TimePoint endAt = ends ? m_start + seconds(m_duration * m_repeatCount) : TimePoint::max();
    next = std::min(next, endAt);
    m_next = loop.callAt(next, [this, endAt] {
        // The end is decided on the clock's whole microseconds: the end time
        // turned back into seconds may fall just short of the duration.
        const TimePoint now = EventLoop::current().now();
        if (now >= endAt) return end();
        auto life = lifeToken(); // the end callback may destroy this animation's owner
        step(toSeconds(now - m_start));
        if (!life.expired() && m_playing) scheduleNext();
    }, this);
}

} // namespace rt
