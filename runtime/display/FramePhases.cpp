/*
 * Times nested phases in thread-local state, so threads need no lock. Open scopes form a stack
 * through t_innermost and must end in reverse order.
 */
#include "runtime/display/FramePhases.h"

namespace rt {

namespace {
thread_local FramePhases::Totals t_totals{};
thread_local FramePhases::Scope* t_innermost = nullptr;
} // namespace

const char* FramePhases::name(Phase phase) {
    static constexpr const char* NAMES[COUNT] = {"tick", "rasterise", "upload", "record", "draw", "finish", "present"};
    return phase >= 0 && phase < COUNT ? NAMES[phase] : "?";
}

// Turning it off clears the totals too.
void FramePhases::setMeasuring(bool on) {
    t_measuring = on;
    t_totals = {};
}

FramePhases::Totals FramePhases::take() {
    const Totals out = t_totals;
    t_totals = {};
    return out;
}

void FramePhases::Scope::begin(Phase phase) {
    m_on = true;
    m_phase = phase;
    m_outer = t_innermost;
    t_innermost = this;
    m_start = std::chrono::steady_clock::now();
}

void FramePhases::Scope::end() {
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
    t_innermost = m_outer;
    // A 10 ms DRAW around a 3 ms UPLOAD adds 7 to DRAW and 3 to UPLOAD.
    t_totals[m_phase] += ms - m_innerMs;
    if (m_outer) m_outer->m_innerMs += ms;
}

} // namespace rt
