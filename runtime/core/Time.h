#pragma once
#include <chrono>

namespace rt {

// All time in the runtime is microseconds since the clock's start; the public
// API speaks milliseconds, but frame periods (1/24 s) need the finer grain.
using Duration = std::chrono::microseconds;
using TimePoint = std::chrono::microseconds;

constexpr Duration ms(long long v) { return std::chrono::milliseconds(v); }
constexpr Duration seconds(double v) { return Duration(static_cast<long long>(v * 1e6)); }
inline double toSeconds(Duration d) { return static_cast<double>(d.count()) / 1e6; }
inline long long toMs(Duration d) { return std::chrono::duration_cast<std::chrono::milliseconds>(d).count(); }

} // namespace rt
