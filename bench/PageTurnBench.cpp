// Page turns in the real app, headless (Mesa's software GL, SDL's software renderer): for each of the ten
// pages at 1280x800 and 2560x1600, the time on the event thread to build
// the page (the loop turn that makes it), its first frame drawn, and the
// longest frame (loop turn and drawing) of the 1 s fade-in; and the frame
// times (median, 99th percentile) while page 9 plays its busiest stretch,
// every object moving, split into the loop turn (ticks, rasterising on the
// event thread) and the drawing (uploads, drawing, finishing the frame).
// Each with GL and with SDL's software renderer (software 0 and 1); frames
// are drawn only where they changed, and drawnShareMedian is the share of
// the window a page 9 frame draws.
// Times are wall-clock milliseconds of this process; the *Cpu counters are
// the event thread's own CPU time for the same frames, which a busy shared
// machine's preemption does not lengthen (SDL's software renderer draws on
// that thread; GL's driver draws on threads of its own, so for GL they
// leave the drawing out).
// The pictures of the next page are rasterised on a worker while the
// loading screen goes up; the benchmark gives the worker the real time the
// app gives it (200 ms), since virtual time would outrun it.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>
#include <time.h>
#include "BenchApp.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/ViewEnum.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/RasterPrefetch.h"
#include "views/NextPageView.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double TURN_BEFORE_BUILD_MS = 200;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct App : BenchApp {
    using BenchApp::BenchApp;
    // One frame of the loop, then drawn: the two times.
    std::pair<double, double> frame() {
        const double cpu = threadCpuMs();
        auto t = Clock::now();
        backend->advanceFrames(1);
        const double loop = msSince(t);
        t = Clock::now();
        backend->drawFrame();
        lastFrameCpu = threadCpuMs() - cpu;
        return {loop, msSince(t)};
    }
    double lastFrameCpu = 0; // the event thread's CPU time in the last frame()
};

struct TurnTimes {
    double build = 0, firstFrame = 0, longestFadeFrame = 0, longestTurnFrame = 0;
    double firstFrameCpu = 0, longestTurnFrameCpu = 0;
};

// From the moment Next is pressed until the page has started; the frame
// that builds the page is the one whose loop turn puts the scene on the stage.
TurnTimes turn(App& app, const std::shared_ptr<PageVO>& next, bool tapNext) {
    NextPageView& view = *ViewController::instance().nextPageView();
    const auto pressed = Clock::now();
    if (tapNext) view.next();
    TurnTimes t;
    bool built = false, first = false;
    for (int f = 0; f < 24 * 3; ++f) {
        // Virtual time outruns the worker; the real app gives it the 0.1 s fade
        // and the 100 ms pause before the page is built.
        while (rt::RasterPrefetch::instance().pending() > 0 && msSince(pressed) < TURN_BEFORE_BUILD_MS)
            app.backend->loop().waitForPosted(std::chrono::milliseconds(10));
        const bool wasOn = next->scene()->stage() != nullptr;
        auto [loop, draw] = app.frame();
        t.longestTurnFrame = std::max(t.longestTurnFrame, loop + draw);
        t.longestTurnFrameCpu = std::max(t.longestTurnFrameCpu, app.lastFrameCpu);
        if (!wasOn && next->scene()->stage()) {
            built = true;
            t.build = loop;
            t.firstFrame = draw;
            t.firstFrameCpu = app.lastFrameCpu;
            first = true;
            continue;
        }
        if (built && !first) continue;
        if (built) t.longestFadeFrame = std::max(t.longestFadeFrame, loop + draw);
        if (built && view.loadingScreen()->alpha() == 0) break;
    }
    return t;
}

void pageTurns(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    for (auto _ : state) {
        App app(w, h, state.range(2) != 0);
        if (!app.backend->drawFrame()) return state.SkipWithError("no offscreen renderer");
        PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
        ViewController::instance().setView(ViewEnum::PAGE);
        const auto& pages = Book::instance().dataProvider();
        double worstBuild = 0, worstTurnFrame = 0, worstTurnFrameCpu = 0;
        for (int i = 0; i < 10; ++i) {
            const TurnTimes t = turn(app, pages[i], i > 0);
            const std::string p = "p" + std::to_string(i + 1);
            state.counters[p + "_build"] = t.build;
            state.counters[p + "_first"] = t.firstFrame;
            state.counters[p + "_fadeMax"] = t.longestFadeFrame;
            state.counters[p + "_firstCpu"] = t.firstFrameCpu;
            state.counters[p + "_turnMaxCpu"] = t.longestTurnFrameCpu;
            worstBuild = std::max(worstBuild, t.build);
            worstTurnFrame = std::max(worstTurnFrame, t.longestTurnFrame);
            worstTurnFrameCpu = std::max(worstTurnFrameCpu, t.longestTurnFrameCpu);
            for (int f = 0; f < 24; ++f) app.frame(); // the page started
            // What the raster cache and the renderer's textures hold once the page runs.
            state.counters[p + "_rasterMiB"] = static_cast<double>(rt::RasterCache::instance().bytes()) / (1 << 20);
            state.counters[p + "_textureMiB"] = static_cast<double>(app.backend->renderer()->textureBytes()) / (1 << 20);
        }
        state.counters["worstBuild"] = worstBuild;
        state.counters["worstTurnFrame"] = worstTurnFrame;
        state.counters["worstTurnFrameCpu"] = worstTurnFrameCpu;
    }
}

void page9Busiest(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    App app(w, h, state.range(2) != 0);
    if (!app.backend->drawFrame()) return state.SkipWithError("no offscreen renderer");
    PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
    ViewController::instance().setView(ViewEnum::PAGE);
    // The first page settles first: a Next pressed while it loads is ignored.
    turn(app, Book::instance().dataProvider()[0], false);
    Book::instance().setCurrentPageIndex(7);
    auto page9 = Book::instance().dataProvider()[8];
    turn(app, page9, true);
    if (!page9->scene()->stage()) return state.SkipWithError("page 9 did not come on the stage");
    std::vector<double> times, loops, draws, shares, cpus;
    for (auto _ : state) {
        // Every object plays its segment, again whenever it has stopped.
        for (const auto& name : page9->interactiveObjects())
            if (auto clip = page9->scene()->childClip(name); clip && !clip->isPlaying()) clip->gotoAndPlay(name == "wolfnatrube" ? 132 : 1);
        auto [loop, draw] = app.frame();
        times.push_back(loop + draw);
        cpus.push_back(app.lastFrameCpu);
        loops.push_back(loop);
        draws.push_back(draw);
        shares.push_back(app.backend->stage().lastDrawnShare());
    }
    std::sort(shares.begin(), shares.end());
    if (!shares.empty()) state.counters["drawnShareMedian"] = shares[shares.size() / 2];

    std::sort(loops.begin(), loops.end());
    std::sort(draws.begin(), draws.end());
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    state.counters["median"] = times[times.size() / 2];
    const size_t p99 = std::min(times.size() - 1, times.size() * 99 / 100);
    state.counters["p99"] = times[p99];
    state.counters["loopMedian"] = loops[loops.size() / 2];
    state.counters["loopP99"] = loops[p99];
    state.counters["drawMedian"] = draws[draws.size() / 2];
    state.counters["drawP99"] = draws[p99];
    // On a busy machine wall-clock frames measure the wait for a core; the
    // software renderer draws on this thread alone, so its CPU time is the frame's cost.
    std::sort(cpus.begin(), cpus.end());
    state.counters["cpuMedian"] = cpus[cpus.size() / 2];
    state.counters["cpuP99"] = cpus[p99];
}

} // namespace

BENCHMARK(pageTurns)->ArgNames({"w", "h", "software"})->Args({1280, 800, 0})->Args({1280, 800, 1})->Args({2560, 1600, 0})->Args({2560, 1600, 1})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(page9Busiest)->ArgNames({"w", "h", "software"})->Args({1280, 800, 0})->Args({1280, 800, 1})->Args({2560, 1600, 0})->Args({2560, 1600, 1})->Iterations(480)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
