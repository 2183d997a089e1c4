#include <gtest/gtest.h>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>
#include "runtime/core/WorkerPool.h"
#include "support/ThreadWait.h"

using namespace rt;

namespace {

// Lets the test hold the pool's jobs until it opens the gate.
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
        changed.wait(lock, [this] { return open; });
        ++finished;
        changed.notify_all();
    }
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    int passed() {
        std::lock_guard lock(mutex);
        return finished;
    }
};

class WorkerPoolTest : public ::testing::Test {
protected:
    // The gate opens before the pool joins its threads, so a test that
    // fails while jobs are held still ends.
    void TearDown() override {
        gate.release();
        pool.reset();
    }
    WorkerPool& makePool(size_t threads) { return pool.emplace(threads); }

    // Until count jobs have passed the open gate; the pool running out of
    // jobs first is a failure at once.
    ::testing::AssertionResult waitFinished(int count) {
        return ThreadWait::until(
            [&] {
                std::unique_lock lock(gate.mutex);
                gate.changed.wait_for(lock, ThreadWait::POLL, [&] { return gate.finished >= count; });
            },
            [&] { return gate.passed() >= count; }, std::to_string(count) + " jobs to pass the gate",
            [&] { return gate.passed(); },
            [&] { return pool->idle() && gate.passed() < count ? "the pool has no job left" : std::string(); });
    }

    Gate gate;
    std::optional<WorkerPool> pool;
};

} // namespace

TEST_F(WorkerPoolTest, ManyJobsRunOnTheFixedThreadsInTurn) {
    WorkerPool& pool = makePool(3);
    for (int i = 0; i < 40; ++i) ASSERT_TRUE(pool.submit([&] { gate.pass(); }));
    EXPECT_EQ(pool.threadCount(), 3u);
    gate.release();
    ASSERT_TRUE(waitFinished(40));
    EXPECT_LE(gate.threads.size(), 3u);
    EXPECT_EQ(pool.threadCount(), 3u);
    EXPECT_EQ(pool.queued(), 0u);
}

TEST_F(WorkerPoolTest, AFailingJobLeavesThePoolWorking) {
    WorkerPool& pool = makePool(1);
    gate.release();
    ASSERT_TRUE(pool.submit([] { throw std::runtime_error("bad input"); }));
    ASSERT_TRUE(pool.submit([&] { gate.pass(); }));
    EXPECT_TRUE(waitFinished(1));
}

TEST_F(WorkerPoolTest, IsIdleOnlyOnceEveryJobHasRunToItsEnd) {
    WorkerPool& pool = makePool(2);
    EXPECT_TRUE(pool.idle()) << "nothing submitted";
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(pool.submit([&] { gate.pass(); }));
    EXPECT_FALSE(pool.idle()) << "two jobs held, one queued";
    gate.release();
    ASSERT_TRUE(waitFinished(3));
    // A job's last statement has run, but its thread may not be back yet.
    EXPECT_TRUE(ThreadWait::until(ThreadWait::pause, [&] { return pool.idle(); },
                                  "the threads to come back from their jobs"));
}
