/*
 * Checks timers and the event loop's delayed, deferred and posted calls against a virtual clock,
 * so times can be compared exactly without real waiting. Timers are handed no loop, yet they
 * follow the virtual one, which each test creates first. Handlers only record what ran; the test
 * then advances the clock, runs a turn or waits for posts before checking the record.
 */
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "support/VirtualLoop.h"

using namespace rt;

TEST(VirtualTime, CallsDueTogetherRunInTheOrderTheyWereMade) {
    VirtualLoop v;
    std::vector<std::string> order;
    Timer a(100, 1), b(100, 1);
    a.addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back("a"); });
    b.addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back("b"); });
    v.loop.callLater(ms(100), [&] { order.push_back("call"); });
    // Timers queue when started, not when constructed, so the call made above comes first although
    // both timers already exist.
    a.start();
    b.start();
    v.advance(99);
    EXPECT_TRUE(order.empty());
    v.advance(1);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "a", "b"}));
}

TEST(VirtualTime, TimerStartedFromAHandlerCountsFromThatMoment) {
    VirtualLoop v;
    Timer outer(300, 1), inner(200, 1);
    long long innerFiredAt = -1;
    outer.addEventListener(TimerEvent::TIMER, [&](Event&) { inner.start(); });
    inner.addEventListener(TimerEvent::TIMER, [&](Event&) { innerFiredAt = v.nowMs(); });
    outer.start();
    v.advance(1000);
    // 300 ms for the outer timer plus 200 ms from its handler, even though a single advance covers
    // both.
    EXPECT_EQ(innerFiredAt, 500);
}

TEST(VirtualTime, RepeatingTimerKeepsItsPeriodAndCompletes) {
    VirtualLoop v;
    Timer t(1000.0 / 24.0, 48);
    std::vector<long long> ticks;
    int completions = 0;
    t.addEventListener(TimerEvent::TIMER, [&](Event&) { ticks.push_back(v.clock->now().count()); });
    t.addEventListener(TimerEvent::TIMER_COMPLETE, [&](Event&) { ++completions; });
    t.start();
    // A late turn (one big step) must not shift later ticks.
    v.advance(2500);
    ASSERT_EQ(ticks.size(), 48u);
    // The period of 41.666... ms is kept as 41666 whole microseconds, so the last tick reads
    // 1999968, its own due time rather than the 2500 ms advanced to.
    EXPECT_EQ(ticks.back(), 48 * 41666);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 48);
}

TEST(VirtualTime, StopResetAndEndlessRepeat) {
    VirtualLoop v;
    Timer t(500, 0);
    t.start();
    v.advance(2600);
    // A repeat count of 0 means endless; 2600 ms holds five whole periods of 500.
    EXPECT_EQ(t.currentCount(), 5);
    EXPECT_TRUE(t.running());
    t.stop();
    v.advance(2000);
    EXPECT_EQ(t.currentCount(), 5);
    t.reset();
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    v.advance(500);
    EXPECT_EQ(t.currentCount(), 1);
}

TEST(VirtualTime, CancelledAndOrphanedCallsNeverRun) {
    VirtualLoop v;
    int runs = 0;
    CallHandle h = v.loop.callLater(ms(50), [&] { ++runs; });
    EXPECT_TRUE(h.pending());
    h.cancel();
    EXPECT_FALSE(h.pending());
    {
        Receiver owner;
        v.loop.callLater(ms(10), [&] { ++runs; }, &owner);
        auto* dying = new Timer(10, 1);
        dying->addEventListener(TimerEvent::TIMER, [&](Event&) { ++runs; });
        dying->start();
        delete dying;
    }
    // The owner and the timer are both gone before their 10 ms are up.
    v.advance(100);
    EXPECT_EQ(runs, 0);
}

TEST(VirtualTime, DeferredCallsRunOnceAtTheNextUpdate) {
    VirtualLoop v;
    int runs = 0;
    v.loop.callNextUpdate([&] {
        ++runs;
        // Queued during a turn, this waits for the following one; adding 10 tells its run from the
        // outer call's.
        v.loop.callNextUpdate([&] { runs += 10; });
    });
    EXPECT_EQ(runs, 0);
    v.loop.runTurn();
    EXPECT_EQ(runs, 1);
    v.loop.runTurn();
    EXPECT_EQ(runs, 11);
    v.loop.runTurn();
    EXPECT_EQ(runs, 11);
}

TEST(VirtualTime, WorkerPostsRunOnTheLoop) {
    VirtualLoop v;
    std::thread::id ranOn;
    std::thread worker([&] { v.loop.post([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A zero wait is enough after the join, and it also runs the post, as no turn follows.
    EXPECT_TRUE(v.loop.waitForPosted(std::chrono::milliseconds(0))) << "the post is queued once the worker is joined";
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}
