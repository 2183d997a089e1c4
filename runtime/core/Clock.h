#pragma once
#include "runtime/core/Time.h"

namespace rt {

// The only source of time. The real clock follows the wall; the virtual clock
// moves only when a test (or the headless backend) advances it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual TimePoint now() const = 0;
    virtual bool isVirtual() const = 0;
};

} // namespace rt
