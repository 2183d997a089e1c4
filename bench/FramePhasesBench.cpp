// Where a frame's time goes in the real app, headless, on the event thread:
// each frame split into the loop turn (tick), rasterising, uploading
// textures, recording and comparing the frame (software renderer only),
// drawing, waiting for the driver to finish (GL draws there: Mesa's
// software rasteriser works when the frame is waited for) and presenting;
// "other" is what no phase holds (the prefetched rasters' hand-over).
// Scenarios: page 9's busiest stretch (every object moving), a page turn
// (the loading fade before the next page is built, the frame that builds
// it with its first drawing, the fade-in after) over pages 1 to 10, the
// turn from the cover to page 1 (every frame's split printed as well), and
// a puzzle piece dragged over the puzzle screen. For GL and SDL's software
// renderer at 1280x800 and 2560x1600 each prints, per phase, the median,
// 99th percentile and worst of its frames, in wall-clock milliseconds.
// Frames are drawn only where they changed, as the app draws them.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "BenchApp.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "controls/PuzzleActivity.h"
#include "controls/PuzzleTile.h"
#include "enum/ViewEnum.h"
#include "runtime/display/FramePhases.h"
#include "runtime/display/RasterPrefetch.h"
#include "support/Percentile.h"
#include "views/ActivityView.h"
#include "views/NextPageView.h"

namespace {

using Clock = std::chrono::steady_clock;
using rt::FramePhases;
// The real app gives the worker this long to rasterise the next page ahead
// (the fade and the pause before the page is built); virtual time would outrun it.
constexpr double TURN_BEFORE_BUILD_MS = 200;
constexpr int PAGE9_FRAMES = 360;
constexpr int DRAG_FRAMES = 48, DRAGS = 4;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// One frame's phases, "other" and the whole.
struct FrameSplit {
    FramePhases::Totals phases{};
    double other = 0, total = 0;
};

struct App : BenchApp {
    App(int w, int h, bool software) : BenchApp(w, h, software) { FramePhases::setMeasuring(true); }
    ~App() { FramePhases::setMeasuring(false); }
    // Input given before the frame (a finger's move) counts in its tick.
    template <typename Input>
    FrameSplit frame(Input input) {
        FramePhases::take();
        const auto start = Clock::now();
        {
            FramePhases::Scope tick(FramePhases::TICK);
            input();
            backend->advanceFrames(1);
        }
        backend->drawFrame();
        FrameSplit f;
        f.total = msSince(start);
        f.phases = FramePhases::take();
        f.other = f.total;
        for (double v : f.phases) f.other -= v;
        return f;
    }
    FrameSplit frame() {
        return frame([] {});
    }
};

// The frames of one scenario, printed as a table of phases.
class Split {
public:
    explicit Split(std::string name) : m_name(std::move(name)) {}
    void add(const FrameSplit& f) { m_frames.push_back(f); }
    size_t size() const { return m_frames.size(); }

    void report(benchmark::State& state, const std::string& config) const {
        std::printf("%-11s %-20s %6s %8s %8s %8s\n", m_name.c_str(), config.c_str(), "frames", "median", "p99", "worst");
        const auto row = [&](const char* phase, const std::vector<double>& ms) {
            std::printf("  %-30s %6zu %8.2f %8.2f %8.2f\n", phase, ms.size(), Percentile::of(ms, 0.5),
                        Percentile::of(ms, 0.99), Percentile::of(ms, 1.0));
        };
        for (int p = 0; p < FramePhases::COUNT; ++p) {
            std::vector<double> ms;
            for (const auto& f : m_frames) ms.push_back(f.phases[static_cast<size_t>(p)]);
            row(FramePhases::name(static_cast<FramePhases::Phase>(p)), ms);
        }
        std::vector<double> other, total;
        for (const auto& f : m_frames) {
            other.push_back(f.other);
            total.push_back(f.total);
        }
        row("other", other);
        row("whole frame", total);
        std::fflush(stdout);
        state.counters[m_name + "_median"] = Percentile::of(total, 0.5);
        state.counters[m_name + "_p99"] = Percentile::of(total, 0.99);
        state.counters[m_name + "_worst"] = Percentile::of(total, 1.0);
    }

private:
    std::string m_name;
    std::vector<FrameSplit> m_frames;
};

std::string configOf(const benchmark::State& state) {
    return std::string(state.range(2) ? "software " : "gl ") + std::to_string(state.range(0)) + "x" +
           std::to_string(state.range(1));
}

// From Next pressed until the page has faded in; without fade/first/in
// splits the turn is only waited through.
void turn(App& app, const std::shared_ptr<PageVO>& next, bool tapNext, Split* fade, Split* first, Split* in) {
    NextPageView& view = *ViewController::instance().nextPageView();
    const auto pressed = Clock::now();
    if (tapNext) view.next();
    bool built = false;
    for (int f = 0; f < 24 * 3; ++f) {
        while (rt::RasterPrefetch::instance().pending() > 0 && msSince(pressed) < TURN_BEFORE_BUILD_MS)
            app.backend->loop().waitForPosted(std::chrono::milliseconds(10));
        const bool wasOn = next->scene()->stage() != nullptr;
        const FrameSplit frame = app.frame();
        if (!wasOn && next->scene()->stage()) {
            built = true;
            if (first) first->add(frame);
            continue;
        }
        if (!built) {
            if (fade) fade->add(frame);
            continue;
        }
        if (in) in->add(frame);
        if (view.loadingScreen()->alpha() == 0) break;
    }
}

void startBook(App& app) {
    PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
    ViewController::instance().setView(ViewEnum::PAGE);
    // The first page settles first: a Next pressed while it loads is ignored.
    turn(app, Book::instance().dataProvider()[0], false, nullptr, nullptr, nullptr);
}

void page9Busiest(benchmark::State& state) {
    for (auto _ : state) {
        App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
        if (!app.backend->drawFrame()) return state.SkipWithError("no offscreen renderer");
        startBook(app);
        Book::instance().setCurrentPageIndex(7);
        auto page9 = Book::instance().dataProvider()[8];
        turn(app, page9, true, nullptr, nullptr, nullptr);
        if (!page9->scene()->stage()) return state.SkipWithError("page 9 did not come on the stage");
        Split busiest("page9");
        for (int f = 0; f < PAGE9_FRAMES; ++f)
            busiest.add(app.frame([&] {
                // Every object plays its segment, again whenever it has stopped.
                for (const auto& name : page9->interactiveObjects())
                    if (auto clip = page9->scene()->childClip(name); clip && !clip->isPlaying())
                        clip->gotoAndPlay(name == "wolfnatrube" ? 132 : 1);
            }));
        busiest.report(state, configOf(state));
    }
}

// From the cover, as its read button does, until page 1's loading screen has
// gone: the view comes up hidden while the page is built beneath it, shows
// itself when the cover goes, and its loading screen fades out. Every
// frame's split is printed, the frame of the view's first drawing marked.
void coverTurn(benchmark::State& state) {
    for (auto _ : state) {
        App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
        if (!app.backend->drawFrame()) return state.SkipWithError("no offscreen renderer");
        PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
        Split turnFrames("coverTurn"), firstShown("coverFirstShown");
        auto view = ViewController::instance().nextPageView();
        bool shown = false;
        std::printf("cover to page 1, %s: frame, whole, then each phase (ms)\n", configOf(state).c_str());
        const auto start = Clock::now();
        for (int f = 0; f < 24 * 3; ++f) {
            // The worker gets the real time the frames before this one take in the app.
            while (rt::RasterPrefetch::instance().pending() > 0 && msSince(start) < f * 1000.0 / 24)
                app.backend->loop().waitForPosted(std::chrono::milliseconds(10));
            const bool wasShown = shown;
            const FrameSplit frame = app.frame([&] {
                if (f == 0) ViewController::instance().setView(ViewEnum::PAGE);
            });
            shown = view->stage() && view->visible();
            turnFrames.add(frame);
            if (shown && !wasShown) firstShown.add(frame);
            std::printf("  %2d %7.2f%s", f, frame.total, shown && !wasShown ? " first shown" : "");
            for (int p = 0; p < FramePhases::COUNT; ++p)
                std::printf(" %s %.2f", FramePhases::name(static_cast<FramePhases::Phase>(p)), frame.phases[static_cast<size_t>(p)]);
            std::printf(" other %.2f\n", frame.other);
            if (shown && view->loadingScreen()->alpha() == 0) break;
        }
        turnFrames.report(state, configOf(state));
        firstShown.report(state, configOf(state));
    }
}

void pageTurns(benchmark::State& state) {
    for (auto _ : state) {
        App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
        if (!app.backend->drawFrame()) return state.SkipWithError("no offscreen renderer");
        startBook(app);
        Split fade("turnFade"), first("turnFirst"), in("turnIn");
        const auto& pages = Book::instance().dataProvider();
        for (size_t i = 1; i < 10; ++i) {
            turn(app, pages[i], true, &fade, &first, &in);
            for (int f = 0; f < 24; ++f) app.frame(); // the page started
        }
        fade.report(state, configOf(state));
        first.report(state, configOf(state));
        in.report(state, configOf(state));
    }
}

void puzzleDrag(benchmark::State& state) {
    for (auto _ : state) {
        App app(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
        if (!app.backend->drawFrame()) return state.SkipWithError("no offscreen renderer");
        ViewController::instance().setView(ViewEnum::ACTIVITY);
        for (int f = 0; f < 24; ++f) app.frame();
        const auto& activity = ViewController::instance().activityView();
        if (!activity || !activity->btnPuzzle()) return state.SkipWithError("no activity screen");
        const rt::Bounds button = activity->btnPuzzle()->boundsIn(&app.backend->stage());
        app.backend->tap(button.x + button.width / 2, button.y + button.height / 2);
        for (int f = 0; f < 48; ++f) app.frame(); // the puzzle opens and its pieces fade in
        auto puzzle = std::dynamic_pointer_cast<PuzzleActivity>(activity->selectedPage());
        if (!puzzle) return state.SkipWithError("the puzzle did not open");
        Split drag("puzzleDrag");
        for (int d = 0; d < DRAGS; ++d) {
            const auto& tiles = puzzle->puzzleTilesArea();
            std::shared_ptr<PuzzleTile> tile;
            for (int i = tiles->numChildren() - 1; i >= 0 && !tile; --i)
                tile = std::dynamic_pointer_cast<PuzzleTile>(tiles->getChildAt(i));
            if (!tile) return state.SkipWithError("no loose piece");
            // Held by its middle, carried round a circle over the board and let
            // go where it was taken, so it stays loose.
            const rt::Point from = tile->localToGlobal({tile->tileWidth() / 2, tile->tileHeight() / 2});
            const double radius = app.backend->stage().stageHeight() / 4.0;
            app.backend->pointerDown(from.x, from.y);
            for (int f = 0; f < DRAG_FRAMES; ++f) {
                const double angle = 2 * M_PI * (f + 1) / DRAG_FRAMES;
                const double x = from.x + radius * std::sin(angle), y = from.y + radius * (1 - std::cos(angle));
                drag.add(app.frame([&] { app.backend->pointerMove(x, y); }));
            }
            app.backend->pointerUp(from.x, from.y);
            for (int f = 0; f < 24; ++f) app.frame();
        }
        drag.report(state, configOf(state));
    }
}

} // namespace

#define FRAME_PHASES_CONFIGS ArgNames({"w", "h", "software"})->Args({1280, 800, 0})->Args({1280, 800, 1})->Args({2560, 1600, 0})->Args({2560, 1600, 1})->Iterations(1)->Unit(benchmark::kMillisecond)
BENCHMARK(page9Busiest)->FRAME_PHASES_CONFIGS;
BENCHMARK(coverTurn)->FRAME_PHASES_CONFIGS;
BENCHMARK(pageTurns)->FRAME_PHASES_CONFIGS;
BENCHMARK(puzzleDrag)->FRAME_PHASES_CONFIGS;
BENCHMARK_MAIN();
