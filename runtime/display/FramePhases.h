#pragma once
#include <array>
#include <chrono>

namespace rt {

// Where a frame's time goes on the thread that draws it, for benchmarks:
// each phase's own time (a phase inside another is taken out of the outer
// one). Off unless a benchmark turns it on for its thread; off, a phase
// costs one test of a thread-local flag, and other threads (the workers
// rasterising ahead) are never counted.
class FramePhases {
public:
    enum Phase {
        TICK,      // the loop turn: clips, listeners, input
        RASTERISE, // pictures, text and cached bitmaps made on this thread
        UPLOAD,    // textures made from rasters (and scaled copies of them)
        RECORD,    // recording a frame and finding where it changed
        DRAW,      // drawing into the target
        FINISH,    // waiting for the driver to finish what was drawn
        PRESENT,   // showing the frame
        COUNT
    };
    using Totals = std::array<double, COUNT>; // milliseconds

    static const char* name(Phase phase);
    // For the calling thread; turning it on clears the totals.
    static void setMeasuring(bool on);
    static bool measuring() { return t_measuring; }
    // The totals since the last take(), which clears them.
    static Totals take();

    class Scope {
    public:
        explicit Scope(Phase phase) {
            if (t_measuring) begin(phase);
        }
        ~Scope() {
            if (m_on) end();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        void begin(Phase phase);
        void end();
        bool m_on = false;
        Phase m_phase = TICK;
        Scope* m_outer = nullptr;
        std::chrono::steady_clock::time_point m_start;
        double m_innerMs = 0;
    };

private:
    static inline thread_local bool t_measuring = false;
};

} // namespace rt
