// Page 1 drawn offscreen: the first frame (loading the clips and rasterising
// every picture) and the steady frames (the brothers playing their segments),
// at the normal size and the HD size, with the raster memory of the frame.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

std::string clipPath(const char* name) {
    const char* root = std::getenv("TANDREL_SOURCE_DIR");
    return std::string(root ? root : ".") + "/assets/images/clips/page1/" + name;
}

// Fits the clips as a page does (background by the cover rule, scene by the
// contain rule) on a stage of w x h.
void showPage1(HeadlessBackend& backend, int w, int h, double scale) {
    auto bg = ClipLoader::load(clipPath("Page1BG.clip.json"), scale);
    auto scene = ClipLoader::load(clipPath("Page1Scene.clip.json"), scale);
    const double k = std::max(w / bg->nominalWidth(), h / bg->nominalHeight());
    bg->setWidth(std::trunc(bg->nominalWidth() * k));
    bg->setHeight(std::trunc(bg->nominalHeight() * k));
    bg->setPosition(std::trunc((w - bg->width()) / 2), std::trunc((h - bg->height()) / 2));
    const double c = std::min(w / scene->nominalWidth(), h / scene->nominalHeight());
    scene->setWidth(std::trunc(scene->nominalWidth() * c));
    scene->setHeight(std::trunc(scene->nominalHeight() * c));
    scene->setPosition(std::trunc((w - scene->width()) / 2), std::trunc((h - scene->height()) / 2));
    backend.stage().removeChildren();
    backend.stage().addChild(bg);
    backend.stage().addChild(scene);
    for (const char* pig : {"pig1", "pig2", "pig3"})
        if (auto clip = scene->childClip(pig)) clip->gotoAndPlay(1);
}

double rasterMegabytes(DisplayObject& root) {
    double bytes = 0;
    std::set<const Raster*> seen;
    std::function<void(DisplayObject&)> visit = [&](DisplayObject& o) {
        if (!o.visible()) return;
        if (auto* p = dynamic_cast<Picture*>(&o); p && p->source() && p->source()->valid()) {
            Matrix m = p->globalMatrix();
            int pw = static_cast<int>(std::ceil(p->source()->naturalWidth() * std::hypot(m.a, m.b)));
            int ph = static_cast<int>(std::ceil(p->source()->naturalHeight() * std::hypot(m.c, m.d)));
            if (pw > 0 && ph > 0)
                if (auto r = p->source()->rasterFor(pw, ph); r && seen.insert(r.get()).second)
                    bytes += 4.0 * r->width() * r->height();
        }
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) visit(*c->getChildAt(i));
    };
    visit(root);
    return bytes / 1048576.0;
}

// A headless stage of the benchmark's size and the asset set that size picks.
struct Page1Stage {
    int w, h;
    double scale;
    std::unique_ptr<HeadlessBackend> backend;

    explicit Page1Stage(benchmark::State& state)
        : w(static_cast<int>(state.range(0))), h(static_cast<int>(state.range(1))),
          scale(w > 1280 || h > 800 ? 2 : 1) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend = std::make_unique<HeadlessBackend>(w, h);
        if (!backend->drawFrame()) state.SkipWithError("no offscreen renderer");
    }
    void show() {
        PictureLibrary::instance().clear(); // nothing cached: load and rasterise everything
        showPage1(*backend, w, h, scale);
        backend->drawFrame();
    }
};

void page1FirstFrame(benchmark::State& state) {
    Page1Stage page(state);
    if (state.error_occurred()) return;
    for (auto _ : state) page.show();
    state.counters["rasterMB"] = rasterMegabytes(page.backend->stage());
}

void page1SteadyFrame(benchmark::State& state) {
    Page1Stage page(state);
    if (state.error_occurred()) return;
    page.show();
    for (auto _ : state) {
        page.backend->advanceFrames(1); // every brother moves on one frame of his segment
        page.backend->drawFrame();
    }
    state.counters["rasterMB"] = rasterMegabytes(page.backend->stage());
}

} // namespace

BENCHMARK(page1FirstFrame)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(page1SteadyFrame)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
