/*
 * Checks that a worker pool keeps to its fixed number of threads, survives a job that throws and
 * reports idle only after its work has ended. Most jobs block in a shared Gate, so a test can
 * inspect the pool while work is held, then release it and wait for a count of finished jobs. The
 * waits are bounded, so a lost job fails a check instead of hanging the test.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include "runtime/core/WorkerPool.h"

using namespace rt;

namespace {

// Lets the test hold the pool's jobs and wait for them with a bound.
struct Gate {
    std::mutex mutex;
    // Serves both directions: jobs wait for open and the test waits for finished. That is why each
    // change wakes all waiters, who then recheck their own condition.
    std::condition_variable changed;
    bool open = false;
    int finished = 0;
    std::set<std::thread::id> threads;

    void pass() {
        std::unique_lock lock(mutex);
        threads.insert(std::this_thread::get_id());
        changed.wait_for(lock, std::chrono::seconds(20), [this] { return open; });
        ++finished;
        changed.notify_all();
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    bool waitFinished(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return finished >= count; });
    }
};

} // namespace

TEST(WorkerPool, ManyJobsRunOnTheFixedThreadsInTurn) {
    WorkerPool pool(3);
    Gate gate;
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(pool.submit([&] { gate.pass(); }));
    EXPECT_EQ(pool.threadCount(), 3u);
    gate.release();
    ASSERT_TRUE(gate.waitFinished(40));
    // Fewer than three is allowed, since the scheduler may give one thread nothing. Each job
    // records its thread before it counts as finished, so the set is complete here.
    EXPECT_LE(gate.threads.size(), 3u);
    EXPECT_EQ(pool.threadCount(), 3u);
    EXPECT_EQ(pool.queued(), 0u);
}

TEST(WorkerPool, AFailingJobLeavesThePoolWorking) {
    WorkerPool pool(1);
    Gate gate;
    // Opened in advance so that the second job does not block. With a single thread, that job can
    // run only if the thread survived the exception.
    gate.release();
    ASSERT_TRUE(pool.submit([] { throw std::runtime_error("bad input"); }));
    ASSERT_TRUE(pool.submit([&] { gate.pass(); }));
    EXPECT_TRUE(gate.waitFinished(1));
}

TEST(WorkerPool, IsIdleOnlyOnceEveryJobHasRunToItsEnd) {
    WorkerPool pool(2);
    EXPECT_TRUE(pool.idle()) << "nothing submitted";
    Gate gate;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(pool.submit([&] { gate.pass(); }));
    EXPECT_FALSE(pool.idle()) << "two jobs held, one queued";
    gate.release();
    ASSERT_TRUE(gate.waitFinished(3));
    // A job's last statement has run, but its thread may not be back yet.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!pool.idle() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    EXPECT_TRUE(pool.idle());
}
