// Timeline clips: a scene of 16 clips with 10 animated parts each, advanced
// and drawn per tick offscreen; and a busy background drawn from its cached
// bitmap versus drawn afresh every frame.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/ScaledPictureSource.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TimelineClip.h"

using namespace rt;

namespace {

// Five drawings that differ only in their fill, each under a name of its own in the picture
// library. At scale 1 the library's sources are used directly, otherwise each is wrapped in a
// ScaledPictureSource. The exact comparison holds because a stage 1280 wide gives 1280 / 1280.0,
// which is exactly 1.
std::vector<PictureSourcePtr> partPictures(double scale) {
    static const char* fills[] = {"#F4A6B4", "#8BC34A", "#5A3D8A", "#E8452C", "#3A6FB0"};
    std::vector<PictureSourcePtr> out;
    for (int i = 0; i < 5; ++i) {
        const std::string doc =
            std::string("<svg xmlns='http://www.w3.org/2000/svg' width='90' height='70'>") +
            "<ellipse cx='45' cy='35' rx='40' ry='30' fill='" + fills[i] + "' stroke='#4a3020' stroke-width='3'/>" +
            "<circle cx='30' cy='28' r='5' fill='#222'/><circle cx='60' cy='28' r='5' fill='#222'/></svg>";
        auto s = PictureLibrary::instance().fromBytes("bench-part-" + std::to_string(i), {doc.begin(), doc.end()});
        out.push_back(scale == 1 ? s : std::make_shared<ScaledPictureSource>(s, scale));
    }
    return out;
}

// A character-like clip: 10 parts, each on a 48-frame track of three eased keyframes.
TimelineClipPtr characterClip(const std::vector<PictureSourcePtr>& pictures, double scale, std::mt19937& random) {
    auto clip = std::make_shared<TimelineClip>(200 * scale, 240 * scale, 48);
    for (int p = 0; p < 10; ++p) {
        // Ten parts share five sources: parts 0 and 5 use the same picture, as do 1 and 6.
        auto part = std::make_shared<Picture>(pictures[static_cast<size_t>(p) % pictures.size()]);
        part->setName("part" + std::to_string(p));
        // The middle of the 90 by 70 drawing, so the part turns and grows about its centre.
        part->setPivot(45 * scale, 35 * scale);
        TimelineClip::Keyframe a, b, c;
        a.frame = 1;
        // Four draws per part, in the order x, y, rotation, scale. Another draw anywhere in
        // between shifts the values of all later parts, and results stop being comparable with
        // earlier runs.
        a.x = (20 + random() % 160) * scale;
        a.y = (20 + random() % 200) * scale;
        a.ease = &Easing::quadInOut;
        // The middle keyframe inherits y and the easing; only what is set below differs.
        b = a;
        b.frame = 24;
        b.x += 15 * scale;
        // random() returns an unsigned number, so without the cast the sum with -30 would wrap to
        // a huge angle. The result lies between -30 and 29.
        b.rotation = -30 + static_cast<double>(random() % 60);
        b.scaleX = b.scaleY = 0.8 + (random() % 40) / 100.0;
        b.alpha = 0.7;
        // Back to the first pose: frame 48 equals frame 1, so a clip that wraps round shows no
        // jump.
        c = a;
        c.frame = 48;
        clip->addPart(part, {a, b, c});
    }
    return clip;
}

// A grid of four by four clips in steps of 320 by 200, which fills 1280 by 800 at scale 1. The
// fixed seed gives each run the same scene.
void buildScene(Stage& stage, double scale) {
    std::mt19937 random(11);
    auto pictures = partPictures(scale);
    for (int i = 0; i < 16; ++i) {
        auto clip = characterClip(pictures, scale, random);
        clip->setPosition((i % 4) * 320 * scale, (i / 4) * 200 * scale);
        // Start frames 1, 4, 7 and so on up to 46, all within the 48, so the clips are spread over
        // their tracks instead of reaching keyframes together.
        clip->gotoAndPlay(1 + i * 3);
        stage.addChild(clip);
    }
}

// The caller's holder owns the backend, and the returned reference lives only as long as it does.
// The video driver must be chosen before the backend is created; one already set in the
// environment is kept.
HeadlessBackend& backendFor(benchmark::State& state, std::unique_ptr<HeadlessBackend>& holder) {
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    holder = std::make_unique<HeadlessBackend>(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    holder->stage().stopFrames(); // ticks are driven by the benchmark
    return *holder;
}

void clipSceneAdvance(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> holder;
    HeadlessBackend& backend = backendFor(state, holder);
    // The scale follows the width alone: 2560 gives 2, so the grid steps become 640 by 400.
    buildScene(backend.stage(), state.range(0) / 1280.0);
    for (auto _ : state) backend.stage().frameTick();
    state.counters["parts"] = 160;
}

void clipSceneFrame(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> holder;
    HeadlessBackend& backend = backendFor(state, holder);
    buildScene(backend.stage(), state.range(0) / 1280.0);
    // Besides finding out whether there is a renderer, this keeps the costs of the first draw out
    // of the timed loop.
    if (!backend.drawFrame()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    state.SetLabel(backend.rendererName());
    for (auto _ : state) {
        backend.stage().frameTick();
        backend.drawFrame();
    }
}

// The floor under every frame: clearing, presenting and waiting for an empty stage.
void emptyFrame(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> holder;
    HeadlessBackend& backend = backendFor(state, holder);
    if (!backend.drawFrame()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (auto _ : state) backend.drawFrame();
}

// A page background: 120 overlapping pictures that never move.
void cachedBackground(benchmark::State& state) {
    std::unique_ptr<HeadlessBackend> holder;
    HeadlessBackend& backend = backendFor(state, holder);
    const double scale = state.range(0) / 1280.0;
    auto pictures = partPictures(scale);
    auto background = std::make_shared<DisplayObjectContainer>();
    std::mt19937 random(5);
    // With the fixed seed the cached and the direct case draw the same layout, so their times can
    // be compared.
    for (int i = 0; i < 120; ++i) {
        auto p = std::make_shared<Picture>(pictures[static_cast<size_t>(i) % pictures.size()]);
        p->setPosition((random() % 1200) * scale, (random() % 740) * scale);
        p->setScale(1 + (random() % 200) / 100.0);
        p->setRotation(random() % 360);
        background->addChild(p);
    }
    background->setCacheAsBitmap(state.range(2) != 0);
    backend.stage().addChild(background);
    // The first draw comes after the cache setting and outside the timing, so the cached case
    // measures reuse of the bitmap and not its first build.
    if (!backend.drawFrame()) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    for (auto _ : state) backend.drawFrame();
    // Read after the loop, to show whether the cache was built again while frames were timed.
    state.counters["cacheBuilds"] = static_cast<double>(background->bitmapCacheBuilds());
}

} // namespace

BENCHMARK(clipSceneAdvance)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})->Unit(benchmark::kMicrosecond);
// Wall time, because a frame also waits for work that the benchmark thread's CPU time does not
// include.
BENCHMARK(clipSceneFrame)
    ->ArgNames({"w", "h"})
    ->Args({1280, 800})
    ->Args({2560, 1600})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(emptyFrame)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(cachedBackground)
    ->ArgNames({"w", "h", "cached"})
    ->Args({1280, 800, 0})
    ->Args({1280, 800, 1})
    ->Args({2560, 1600, 0})
    ->Args({2560, 1600, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
