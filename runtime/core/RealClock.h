/*
 * Counts from its own construction, so instances made at different moments read differently.
 */
#pragma once
#include <chrono>
#include "runtime/core/Clock.h"

namespace rt {

class RealClock : public Clock {
public:
    RealClock();
    TimePoint now() const override;
    bool isVirtual() const override { return false; }

private:
    std::chrono::steady_clock::time_point m_start;
};

} // namespace rt
