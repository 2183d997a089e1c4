/*
 * Queues work of several sorts and runs it in turns. post() hands functions over under
 * m_postMutex; timed calls, deferred calls and hooks have no lock and must be used from the loop's
 * own thread. Each queue is detached, copied or bounded before it runs, so work added by a running
 * call waits for a later turn. advance() drives the same runTurn() by setting the virtual clock to
 * one due time after another.
 */
#include "runtime/core/EventLoop.h"
#include <stdexcept>
#include "runtime/core/VirtualClock.h"

namespace rt {

namespace {
EventLoop* g_current = nullptr;
}

EventLoop::EventLoop(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)), m_previous(g_current) {
    g_current = this;
}

EventLoop::~EventLoop() {
    {
        // Waits for a post in progress; later ones are dropped.
        std::lock_guard lock(m_poster->m_mutex);
        m_poster->m_loop = nullptr;
    }
    if (g_current == this) g_current = m_previous;
}

bool EventLoop::Poster::post(std::function<void()> fn) {
    std::lock_guard lock(m_mutex);
    if (!m_loop) return false;
    m_loop->post(std::move(fn));
    return true;
}

EventLoop& EventLoop::current() {
    if (!g_current) throw std::logic_error("no EventLoop exists");
    return *g_current;
}

bool EventLoop::hasCurrent() { return g_current != nullptr; }

CallHandle EventLoop::callAt(TimePoint when, std::function<void()> fn, const Receiver* owner) {
    auto cancelled = std::make_shared<bool>(false);
    // The sequence number breaks ties, so calls for the same time run in the order they were
    // scheduled. The queued entry owns the flag and handles hold it weakly, so pending() turns
    // false once the entry is gone.
    Timed t{when, m_nextSeq++, std::move(fn), cancelled, {}, owner != nullptr};
    if (owner) t.life = owner->lifeToken();
    m_timed.push(std::move(t));
    return CallHandle(cancelled);
}

void EventLoop::callNextUpdate(std::function<void()> fn, const Receiver* owner) {
    Deferred d{std::move(fn), {}, owner != nullptr};
    if (owner) d.life = owner->lifeToken();
    m_deferred.push_back(std::move(d));
}

void EventLoop::post(std::function<void()> fn) {
    std::function<void()> wake;
    {
        std::lock_guard lock(m_postMutex);
        m_posted.push_back(std::move(fn));
        // Copied so the handler runs after the lock is released; it could otherwise deadlock by
        // calling post().
        wake = m_wake;
    }
    m_postSignal.notify_all();
    if (wake) wake();
}

std::uint64_t EventLoop::addUpdateHook(std::function<void()> fn) {
    m_hooks.emplace_back(m_nextHook, std::move(fn));
    return m_nextHook++;
}

void EventLoop::removeUpdateHook(std::uint64_t id) {
    std::erase_if(m_hooks, [id](const auto& h) { return h.first == id; });
}

void EventLoop::setWakeHandler(std::function<void()> fn) {
    std::lock_guard lock(m_postMutex);
    m_wake = std::move(fn);
}

void EventLoop::runPosted() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(m_postMutex);
        // Taking the whole queue lets the functions run unlocked, so they may post again.
        batch.swap(m_posted);
    }
    for (auto& fn : batch) fn();
}

void EventLoop::runDueTimed() {
    // Calls scheduled during this turn wait for the next one, so a call that
    // reschedules itself at the same time cannot spin a single turn forever.
    const std::uint64_t limit = m_nextSeq;
    const TimePoint t = now();
    std::vector<Timed> later;
    while (!m_timed.empty() && m_timed.top().when <= t) {
        Timed top = m_timed.top();
        m_timed.pop();
        if (top.seq >= limit) {
            // Held back until the loop ends, as pushing it now would make it the top again. With
            // limit 5, call 3 rescheduling itself for the same time gets number 5 and waits.
            later.push_back(std::move(top));
            continue;
        }
        if (*top.cancelled || (top.bound && top.life.expired())) continue;
        *top.cancelled = true; // no longer pending
        top.fn();
    }
    for (auto& t2 : later) m_timed.push(std::move(t2));
}

void EventLoop::runUpdate() {
    std::vector<Deferred> batch;
    batch.swap(m_deferred);
    for (auto& d : batch)
        if (!d.bound || !d.life.expired()) d.fn();
    // Hooks may add or remove hooks, so a copy is walked and each id is looked up again just
    // before its call.
    auto hooks = m_hooks;
    for (auto& [id, fn] : hooks) {
        bool stillThere = false;
        for (const auto& h : m_hooks) stillThere |= h.first == id;
        if (stillThere) fn();
    }
}

void EventLoop::runTurn() {
    if (m_beforeTurn) m_beforeTurn();
    runPosted();
    runDueTimed();
    runUpdate();
}

std::optional<TimePoint> EventLoop::nextDue() const {
    if (m_timed.empty()) return std::nullopt;
    return m_timed.top().when;
}

void EventLoop::advance(Duration d) {
    auto* clock = dynamic_cast<VirtualClock*>(m_clock.get());
    if (!clock) throw std::logic_error("advance() needs the virtual clock");
    const TimePoint target = clock->now() + d;
    while (!m_quit) {
        // Skip cancelled calls so they do not cost a turn.
        while (!m_timed.empty() && *m_timed.top().cancelled) m_timed.pop();
        if (m_timed.empty() || m_timed.top().when > target) break;
        // An overdue call runs at the present time, so the clock is not set back.
        if (m_timed.top().when > clock->now()) clock->setNow(m_timed.top().when);
        runTurn();
    }
    // The last turn runs even if nothing was due. From 0 with calls at 10 and 30, advancing by 20
    // gives a turn at 10 and one at 20; the call at 30 stays queued.
    clock->setNow(target);
    runTurn();
}

bool EventLoop::waitForPosted(std::chrono::milliseconds maxWait) {
    {
        std::unique_lock lock(m_postMutex);
        // The condition also covers a post made before the wait began. The lock must end before
        // runTurn(), which takes the same mutex.
        if (!m_postSignal.wait_for(lock, maxWait, [this] { return !m_posted.empty(); })) return false;
    }
    runTurn();
    return true;
}

void EventLoop::quit(int exitCode) {
    m_quit = true;
    m_exitCode = exitCode;
    if (m_wake) m_wake();
}

} // namespace rt
