#pragma once
#include "runtime/core/Clock.h"

namespace rt {

// Moved by EventLoop::advance so that everything due in between runs in order.
class VirtualClock : public Clock {
public:
    TimePoint now() const override { return m_now; }
    bool isVirtual() const override { return true; }
    void setNow(TimePoint t) { m_now = t; }

private:
    TimePoint m_now{0};
};

} // namespace rt
