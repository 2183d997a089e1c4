/*
 * Reads the steady clock, so changes to the system's wall time never move it.
 */
#include "runtime/core/RealClock.h"

namespace rt {

RealClock::RealClock() : m_start(std::chrono::steady_clock::now()) {}

TimePoint RealClock::now() const {
    return std::chrono::duration_cast<TimePoint>(std::chrono::steady_clock::now() - m_start);
}

} // namespace rt
