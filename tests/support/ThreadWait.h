#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include "runtime/core/EventLoop.h"

// Waits for a thread that moves on its own (SDL's audio thread, a sound
// card's, a listener's, the pool's threads coming back): polls until done()
// holds. Progress decides, not the machine's speed: the wait fails at once
// with the reason cannotCome() gives (empty while the outcome can still
// come), and otherwise only once progress() has stood still over
// STALL_POLLS polls in a row, a cap that ends a hung run and never a slow
// one (any progress starts the count again).
class ThreadWait {
public:
    static constexpr std::chrono::milliseconds POLL{10};
    // At least a minute without the slightest progress.
    static constexpr int STALL_POLLS = 6000;

    using Check = std::function<bool()>;
    // A count that only grows while the thread works (frames, samples, jobs).
    using Count = std::function<long long()>;
    using Reason = std::function<std::string()>;

    static long long none() { return 0; }
    // A poll for a thread that can only be looked at.
    static void pause() { std::this_thread::sleep_for(POLL); }
    static std::string canAlwaysCome() { return {}; }

    // Each poll is poll(): a short wait for the thread (a condition variable's, say).
    static ::testing::AssertionResult until(const std::function<void()>& poll, const Check& done, const std::string& what,
                                            const Count& progress = none, const Reason& cannotCome = canAlwaysCome) {
        long long seen = progress();
        for (int still = 0;;) {
            if (done()) return ::testing::AssertionSuccess();
            if (const std::string why = cannotCome(); !why.empty())
                return ::testing::AssertionFailure() << "waited for " << what << ", which cannot come: " << why;
            poll();
            if (const long long now = progress(); now != seen) {
                seen = now;
                still = 0;
            } else if (++still >= STALL_POLLS && !done()) {
                return ::testing::AssertionFailure() << "waited for " << what << ", but nothing moved over " << STALL_POLLS
                                                     << " polls (progress stands at " << seen << ")";
            }
        }
    }

    // On the event loop: each poll runs what the threads post and the calls
    // that are due; a post counts as progress too.
    static ::testing::AssertionResult until(rt::EventLoop& loop, const Check& done, const std::string& what,
                                            const Count& progress = none, const Reason& cannotCome = canAlwaysCome) {
        long long posts = 0;
        auto poll = [&] {
            if (loop.waitForPosted(POLL)) {
                ++posts;
            } else if (const auto due = loop.nextDue(); due && *due <= loop.now()) {
                loop.runTurn();
            }
        };
        // Both only grow, so their sum moves whenever either does.
        return until(poll, done, what, [&] { return progress() + posts; }, cannotCome);
    }
};
