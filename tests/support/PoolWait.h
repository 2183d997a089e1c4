#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include "runtime/core/EventLoop.h"
#include "runtime/core/WorkerPool.h"

// Waits for the shared worker pool, not for time: runs the loop's turns as
// the pool's jobs post, until done() holds. Fails at once, saying what it
// waited for, as soon as nothing can bring it any more (no job queued or
// running, nothing posted, no call due), however slow or busy the machine.
class PoolWait {
public:
    static ::testing::AssertionResult until(rt::EventLoop& loop, const std::function<bool()>& done,
                                            const std::string& what) {
        for (;;) {
            if (done()) return ::testing::AssertionSuccess();
            // The pool first: once it is idle, its jobs' last posts are already queued.
            const bool idle = rt::WorkerPool::instance().idle();
            if (loop.waitForPosted(std::chrono::milliseconds(idle ? 0 : 50))) continue;
            if (const auto due = loop.nextDue(); due && *due <= loop.now()) {
                loop.runTurn();
                continue;
            }
            if (idle && !done())
                return ::testing::AssertionFailure()
                       << "waited for " << what << ", but the pool has nothing left to run and nothing is posted";
        }
    }
};
