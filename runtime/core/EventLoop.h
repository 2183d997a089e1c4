#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <queue>
#include <vector>
#include "runtime/core/CallHandle.h"
#include "runtime/core/Clock.h"
#include "runtime/core/Receiver.h"

namespace rt {

// The one event thread. A turn runs, in order: calls posted from worker
// threads, the timed calls that are due, then the update phase (deferred
// calls, then the update hooks such as layout). With a virtual clock,
// advance() walks time from one due call to the next, one turn each, so
// everything due happens in order and nothing waits on the wall clock.
class EventLoop {
public:
    // How a worker thread reaches the loop: kept by the worker instead of the
    // loop itself, it outlives the loop, and once the loop is gone posts are
    // dropped. A check of lifeToken() before post() would leave a gap in
    // which the loop can go.
    class Poster {
    public:
        // Thread-safe; false (and fn dropped) when the loop is gone.
        bool post(std::function<void()> fn);

    private:
        friend class EventLoop;
        explicit Poster(EventLoop* loop) : m_loop(loop) {}
        std::mutex m_mutex;
        EventLoop* m_loop;
    };

    explicit EventLoop(std::shared_ptr<Clock> clock);
    ~EventLoop();
    EventLoop(const EventLoop&) = delete;
    EventLoop& operator=(const EventLoop&) = delete;

    // The loop of this process: the most recently created one still alive.
    static EventLoop& current();
    static bool hasCurrent();

    TimePoint now() const { return m_clock->now(); }
    // Expires when the loop is destroyed, so long-lived services (the mixer,
    // the microphone) notice that the loop they post to is gone.
    std::weak_ptr<void> lifeToken() const { return m_life; }
    std::shared_ptr<Poster> poster() const { return m_poster; }
    Clock& clock() { return *m_clock; }

    // A one-shot call at a time; a call due now runs in the next turn.
    CallHandle callAt(TimePoint when, std::function<void()> fn, const Receiver* owner = nullptr);
    CallHandle callLater(Duration delay, std::function<void()> fn, const Receiver* owner = nullptr) {
        return callAt(now() + delay, std::move(fn), owner);
    }
    // Runs once at the next update phase, never at once.
    void callNextUpdate(std::function<void()> fn, const Receiver* owner = nullptr);
    // Thread-safe: queues fn to run on the loop's thread in its next turn.
    void post(std::function<void()> fn);
    // Hooks run at the end of every update phase (layout validation, rendering).
    std::uint64_t addUpdateHook(std::function<void()> fn);
    void removeUpdateHook(std::uint64_t id);
    // Called from post() so a backend blocked waiting for input wakes up.
    void setWakeHandler(std::function<void()> fn);
    // Runs at the start of every turn: a virtual-time driver waits there for
    // the workers, so their answers land in the same turn on every run.
    void setBeforeTurn(std::function<void()> fn) { m_beforeTurn = std::move(fn); }

    // One turn at the clock's present time.
    void runTurn();
    // Virtual clock only: moves time by d, running every turn due on the way.
    void advance(Duration d);
    // Blocks the calling thread until a worker posts or maxWait passes; then runs
    // a turn. For tests that wait for a real worker (HTTP, decoding), not for time.
    bool waitForPosted(std::chrono::milliseconds maxWait);
    std::optional<TimePoint> nextDue() const;

    void quit(int exitCode = 0);
    bool quitRequested() const { return m_quit; }
    int exitCode() const { return m_exitCode; }

private:
    struct Timed {
        TimePoint when;
        std::uint64_t seq;
        std::function<void()> fn;
        std::shared_ptr<bool> cancelled;
        std::weak_ptr<void> life;
        bool bound;
        bool operator>(const Timed& o) const { return when != o.when ? when > o.when : seq > o.seq; }
    };
    struct Deferred {
        std::function<void()> fn;
        std::weak_ptr<void> life;
        bool bound;
    };

    void runPosted();
    void runDueTimed();
    void runUpdate();

    std::shared_ptr<Clock> m_clock;
    std::priority_queue<Timed, std::vector<Timed>, std::greater<>> m_timed;
    std::uint64_t m_nextSeq = 0;
    std::vector<Deferred> m_deferred;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> m_hooks;
    std::uint64_t m_nextHook = 1;
    mutable std::mutex m_postMutex;
    std::condition_variable m_postSignal;
    std::deque<std::function<void()>> m_posted;
    std::function<void()> m_wake;
    std::function<void()> m_beforeTurn;
    bool m_quit = false;
    int m_exitCode = 0;
    EventLoop* m_previous = nullptr;
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
    std::shared_ptr<Poster> m_poster{new Poster(this)};
};

} // namespace rt
