#pragma once
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "runtime/backend/InputScript.h"
#include "runtime/core/CallHandle.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/Time.h"
#include "runtime/display/Bounds.h"

namespace rt {

class DisplayObject;
class HeadlessBackend;

// Random input over whatever the stage shows, on virtual time, to find
// crashes and screens with no way back. Inputs: taps (mostly on visible
// objects that listen for the pointer, some anywhere in the window), drags,
// swipes, keys (not Escape: the Back key ends the app by design), the window
// minimised and restored, window resizes; between them a few frames to several seconds,
// so sounds, animations and timers run. They go through InputScript, the
// path of scripted checks.
//
// Every CHECK_EVERY inputs, and after the last, the monkey takes the way
// home the guide names: it taps the first of its ways home that is visible
// and takes the tap, until the home marks show again. Home not reached
// within WAY_HOME_SECONDS of virtual time fails the run with the screen's
// description. A run also fails on an exception, and when the app ends
// itself. A failure names the seed and the last steps, so
// "--monkey N --seed S" makes the same run again: every loop turn first
// waits for the worker threads, so their answers land in the same turn.
class Monkey : public Receiver {
public:
    // What the monkey knows of the app.
    struct Guide {
        // Home shows when each of these is visible and takes a tap at its centre.
        std::vector<std::string> homeMarks;
        // Controls that lead towards home, tried in this order.
        std::vector<std::string> waysHome;
        // Controls random taps choose less often, so a run also goes deep.
        std::vector<std::string> rareTaps;
        // A short name of the screen shown now, for the figures.
        std::function<std::string()> screen;
    };
    struct Figures {
        long long inputs = 0;
        long long checks = 0;    // ways home taken
        long long checkTaps = 0; // taps those took
        long long frames = 0;
        long long drawn = 0;
        double virtualSeconds = 0;
        double wallSeconds = 0;
        std::map<std::string, long long> screens; // inputs made on each screen
    };

    static constexpr long long CHECK_EVERY = 250;
    static constexpr double RARE_TAP_WEIGHT = 0.2;
    static constexpr double WAY_HOME_SECONDS = 20;
    static constexpr long long WAY_HOME_TAP_GAP_MS = 1500;
    static constexpr size_t RECENT = 50;
    // A line on standard output every this many inputs, for long runs.
    static constexpr long long PROGRESS_EVERY = 10000;
    // Drawing costs most of a run: a frame every DRAW_EVERY_MS of virtual
    // time, and the frame after one input in DRAW_AFTER_INPUT.
    static constexpr long long DRAW_EVERY_MS = 10000;
    static constexpr long long DRAW_AFTER_INPUT = 8;
    static constexpr long long STRIDE_MS = 1000;

    Monkey(HeadlessBackend& backend, Guide guide, long long inputs, std::uint64_t seed);
    ~Monkey() override;

    // The command line that runs this again, named in a failure's report.
    void setReplayCommand(std::string command) { m_replay = std::move(command); }
    // Runs every input and the last way home; 0, or InputScript::FAILED_EXIT_CODE
    // after a failure said on standard error. The figures go to standard output.
    int run();
    const Figures& figures() const { return m_figures; }

private:
    struct Planned {
        long long afterMs = 0; // after the step before
        InputScript::Step step;
    };
    struct Target {
        std::shared_ptr<DisplayObject> object;
        Bounds bounds; // on the stage, clipped to it
    };

    void act();
    void nextInput();
    void planInput();
    void planTap(const std::vector<Target>& targets);
    void planStroke(const std::vector<Target>& targets, bool swipe);
    void planKey();
    void planResize();
    void schedule(long long afterMs);
    // Draws a frame then, unless one is due sooner.
    void drawIn(long long afterMs);
    void perform(const InputScript::Step& step);
    void startWayHome();
    void wayHomeStep();
    bool homeShown() const;
    bool takesTap(const std::shared_ptr<DisplayObject>& object) const;
    std::vector<Target> targets() const;
    InputScript::Step pointerStep(const char* kind, double x, double y) const;
    // Says what failed with the last steps (all since the last way home for a screen with none).
    void fail(const std::string& what, size_t steps = RECENT);
    std::string describeScreen() const;
    void printFigures() const;
    double uniform(double from, double to);
    long long between(long long from, long long to);

    HeadlessBackend& m_backend;
    Guide m_guide;
    long long m_total;
    std::uint64_t m_seed;
    std::mt19937_64 m_random;
    InputScript m_input;
    std::string m_replay;
    std::deque<Planned> m_plan;
    std::vector<std::string> m_sinceHome; // every step since the last way home was found
    CallHandle m_next;
    Figures m_figures;
    bool m_minimized = false;
    bool m_checking = false;
    bool m_done = false;
    bool m_failed = false;
    TimePoint m_checkDeadline{0};
    TimePoint m_nextWayTap{0};
    CallHandle m_draw;
    TimePoint m_drawWhen{0};
    TimePoint m_start{0};
    std::chrono::steady_clock::time_point m_wallStart;
};

} // namespace rt
