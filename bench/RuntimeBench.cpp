// Frame drawing offscreen, event dispatch and timers on virtual time.
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/Timer.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// A small drawing of five shapes held in the code, so the benchmark needs no asset files.
PictureSourcePtr pigLikePicture() {
    static const std::string doc =
        "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='140'>"
        "<ellipse cx='80' cy='80' rx='70' ry='55' fill='#F4A6B4' stroke='#6B4A2B' stroke-width='3'/>"
        "<ellipse cx='80' cy='90' rx='22' ry='15' fill='#E0808F'/>"
        "<circle cx='55' cy='60' r='8' fill='#3a2a20'/><circle cx='105' cy='60' r='8' fill='#3a2a20'/></svg>";
    return PictureLibrary::instance().fromBytes("bench-pig", {doc.begin(), doc.end()});
}

void drawPictures(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    const int count = static_cast<int>(state.range(2));
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    HeadlessBackend backend(w, h);
    // The fixed seed repeats the same number sequence in every run, which keeps the times
    // comparable.
    std::mt19937 random(7);
    auto source = pigLikePicture();
    // 1 at width 1280 and 2 at 2560, so the pictures cover the same share of either stage.
    const double scale = w / 1280.0;
    for (int i = 0; i < count; ++i) {
        auto p = std::make_shared<Picture>(source);
        // The middle of the 160 x 140 picture, so that scaling and rotation turn about its centre.
        p->setPivot(80, 70);
        p->setPosition(random() % w, random() % h);
        // From 0.5 to 1.49 times the stage's scale, thus 1.0 to 2.98 at width 2560.
        p->setScale(scale * (0.5 + (random() % 100) / 100.0));
        p->setRotation(random() % 360);
        // Alpha runs from 0.4 to 0.99 and never reaches 1, so every picture has to be blended.
        p->setAlpha(0.4 + (random() % 60) / 100.0);
        backend.stage().addChild(p);
    }
    // Tests for a renderer once the scene is complete and before timing starts.
    if (!backend.capture()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    state.SetLabel(backend.rendererName());
    const bool readBack = state.range(3) != 0;
    for (auto _ : state) {
        if (readBack) {
            auto frame = backend.capture(); // the frame finished and copied out, as a screenshot
            benchmark::DoNotOptimize(frame);
        } else {
            backend.drawFrame(); // drawn and presented, as the window does every frame
        }
    }
}

void dispatchToListeners(benchmark::State& state) {
    EventDispatcher d;
    // Declared after d, so the receivers are destroyed while the dispatcher still exists. They
    // must live through the loop, as each listener is registered with one as its owner.
    std::vector<std::unique_ptr<Receiver>> owners;
    long long sum = 0;
    for (int i = 0; i < 100; ++i) {
        owners.push_back(std::make_unique<Receiver>());
        d.addEventListener("tick", [&sum](Event&) { ++sum; }, owners.back().get());
    }
    // One iteration is one event delivered to 100 listeners, so sum grows by 100.
    for (auto _ : state) {
        Event e("tick");
        d.dispatchEvent(e);
    }
    benchmark::DoNotOptimize(sum);
}

// Making and starting the timers is part of the measured time, along with the advance.
void thousandTimersForTenSeconds(benchmark::State& state) {
    for (auto _ : state) {
        auto clock = std::make_shared<VirtualClock>();
        // The timers are not handed this loop; it is made before them and outlives them.
        EventLoop loop(clock);
        std::vector<std::unique_ptr<Timer>> timers;
        long long ticks = 0;
        for (int i = 0; i < 1000; ++i) {
            // Delays run from 10 to 499 ms and start over at i = 490, so timers i and i + 490 fall
            // due together.
            timers.push_back(std::make_unique<Timer>(10 + i % 490, 0));
            timers.back()->addEventListener("timer", [&ticks](Event&) { ++ticks; });
            timers.back()->start();
        }
        loop.advance(ms(10000));
        state.counters["ticks"] = static_cast<double>(ticks);
    }
}

} // namespace

// The last two rows differ only in readBack, so their difference is the cost of copying the frame
// out.
BENCHMARK(drawPictures)
    ->ArgNames({"w", "h", "pictures", "readBack"})
    ->Args({1280, 800, 200, 0})
    ->Args({2560, 1600, 200, 0})
    ->Args({2560, 1600, 20, 0})
    ->Args({2560, 1600, 20, 1})
    ->UseRealTime() // the GL work runs on the driver's threads
    ->Unit(benchmark::kMillisecond);
BENCHMARK(dispatchToListeners)->Unit(benchmark::kMicrosecond);
BENCHMARK(thousandTimersForTenSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
