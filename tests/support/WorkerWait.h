#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include "runtime/core/EventLoop.h"
#include "runtime/core/WorkerPool.h"

// Waits for worker threads, not for time: runs the loop's turns as the
// workers post, until done() holds. Fails at once, saying what it waited
// for, as soon as nothing can bring it any more (busy() says no worker has
// anything on its way, nothing is posted, no call is due), however slow or
// busy the machine. busy() is the shared pool's by default.
class WorkerWait {
public:
    static bool poolBusy() { return !rt::WorkerPool::instance().idle(); }

    static ::testing::AssertionResult until(rt::EventLoop& loop, const std::function<bool()>& done,
                                            const std::string& what,
                                            const std::function<bool()>& busy = poolBusy) {
        for (;;) {
            if (done()) return ::testing::AssertionSuccess();
            // The workers first: once they are done, their last posts are already queued.
            const bool working = busy();
            if (loop.waitForPosted(std::chrono::milliseconds(working ? 50 : 0))) continue;
            if (const auto due = loop.nextDue(); due && *due <= loop.now()) {
                loop.runTurn();
                continue;
            }
            if (!working && !done())
                return ::testing::AssertionFailure()
                       << "waited for " << what << ", but no worker has anything left to run and nothing is posted";
        }
    }
};
