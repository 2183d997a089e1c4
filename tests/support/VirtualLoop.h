#pragma once
#include <memory>
#include "runtime/core/EventLoop.h"
#include "runtime/core/VirtualClock.h"

// A fresh event loop on virtual time for one test.
struct VirtualLoop {
    std::shared_ptr<rt::VirtualClock> clock = std::make_shared<rt::VirtualClock>();
    rt::EventLoop loop{clock};
    void advance(long long ms) { loop.advance(rt::ms(ms)); }
    long long nowMs() const { return rt::toMs(clock->now()); }
};
