// Pages 1 to 5 and 9 drawn offscreen: the first frame (loading the clips and
// rasterising every picture) and the steady frames (every object playing its
// segment: page 1's brothers; pages 2 to 5 every object at once, page 5's
// brothers running home; page 9, the busiest page, all seventeen objects at
// once), at the normal size and the HD size, with the raster memory of the
// frame.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// A page's two clips and the objects that play, each from its first frame.
struct PageArt {
    // Folder under assets/images/clips that holds both clip files of the page.
    const char* folder;
    const char* background;
    const char* scene;
    // Pairs of a child clip's name in the scene and the frame handed to gotoAndPlay.
    std::vector<std::pair<const char*, int>> plays;
};

const PageArt PAGE1{"page1", "Page1BG.clip.json", "Page1Scene.clip.json", {{"pig1", 1}, {"pig2", 1}, {"pig3", 1}}};
const PageArt PAGE2{"page2", "Page2BG.clip.json", "Page2Scene.clip.json",
                    {{"house", 1}, {"pig1", 1}, {"ball", 1}, {"chuchelo", 1}}};
const PageArt PAGE3{"page3", "Page3BG.clip.json", "Page3Scene.clip.json",
                    {{"house", 1}, {"pig1", 1}, {"pig2", 1}, {"owl", 1}}};
const PageArt PAGE4{"page4", "Page4BG.clip.json", "Page4Scene.clip.json",
                    {{"house", 1}, {"pig", 1}, {"telega", 1}, {"postbox", 1}}};
// The pigs start at 70, 71 and 70, where they run home; a start at 1 would play another stretch of
// their clips and measure another load.
const PageArt PAGE5{"page5", "Page5BG.clip.json", "Page5Scene.clip.json",
                    {{"wolf", 1}, {"pig1", 70}, {"pig2", 71}, {"pig3", 70}, {"house_soloma", 1},
                     {"house_wood", 1}, {"house_brick", 1}}};
// Here pig3, wolfnatrube and lamp start at frames 48, 132 and 2, the others at 1.
const PageArt PAGE9{"page9", "Page9BG.clip.json", "Page9Scene.clip.json",
                    {{"balls", 1}, {"book", 1}, {"tortilla", 1}, {"ball", 1}, {"clock", 1}, {"zvonok", 1},
                     {"drova", 1}, {"pig1", 1}, {"pig2", 1}, {"pig3", 48}, {"statuya", 1}, {"wolfnatrube", 132},
                     {"kryshka", 1}, {"door", 1}, {"vaza", 1}, {"kotel", 1}, {"lamp", 2}}};

// With TANDREL_SOURCE_DIR unset the path is relative to the working directory: the scene of PAGE2
// becomes ./assets/images/clips/page2/Page2Scene.clip.json, so the program then has to run from
// the source root.
std::string clipPath(const PageArt& page, const char* name) {
    const char* root = std::getenv("TANDREL_SOURCE_DIR");
    return std::string(root ? root : ".") + "/assets/images/clips/" + page.folder + "/" + name;
}

// Fits the clips as a page does (background by the cover rule, scene by the
// contain rule) on a stage of w x h.
void showPage(const PageArt& page, HeadlessBackend& backend, int w, int h, double scale) {
    auto bg = ClipLoader::load(clipPath(page, page.background), scale);
    auto scene = ClipLoader::load(clipPath(page, page.scene), scale);
    // The larger ratio leaves no bare edge and lets the other axis overhang. A nominal 1000 x 500
    // on 1280 x 800 gives max(1.28, 1.6) = 1.6, so 1600 x 800 placed at x = -160, y = 0.
    const double k = std::max(w / bg->nominalWidth(), h / bg->nominalHeight());
    bg->setWidth(std::trunc(bg->nominalWidth() * k));
    bg->setHeight(std::trunc(bg->nominalHeight() * k));
    bg->setPosition(std::trunc((w - bg->width()) / 2), std::trunc((h - bg->height()) / 2));
    // The smaller ratio keeps the whole scene in view. The same 1000 x 500 gives 1.28 here, so
    // 1280 x 640 placed at x = 0, y = 80.
    const double c = std::min(w / scene->nominalWidth(), h / scene->nominalHeight());
    scene->setWidth(std::trunc(scene->nominalWidth() * c));
    scene->setHeight(std::trunc(scene->nominalHeight() * c));
    scene->setPosition(std::trunc((w - scene->width()) / 2), std::trunc((h - scene->height()) / 2));
    // Drops the clips of the previous call, so repeated calls in firstFrame draw one page and not
    // a growing pile. The background goes in first to lie under the scene.
    backend.stage().removeChildren();
    backend.stage().addChild(bg);
    backend.stage().addChild(scene);
    // A name for which childClip gives null is passed over silently, so after renaming an object
    // in a clip its entry here must follow, or the steady frames measure less work.
    for (const auto& [name, frame] : page.plays)
        if (auto clip = scene->childClip(name)) clip->gotoAndPlay(frame);
}

// Walks the tree below root and adds up the rasters its visible pictures use at their present size
// on the stage, in units of 1048576 bytes.
double rasterMegabytes(DisplayObject& root) {
    double bytes = 0;
    // Pictures that share one raster count it once; the set compares addresses, not sizes or
    // contents.
    std::set<const Raster*> seen;
    std::function<void(DisplayObject&)> visit = [&](DisplayObject& o) {
        // Returning here leaves out the whole subtree, so children of a hidden container are not
        // counted even when they are visible themselves.
        if (!o.visible()) return;
        if (auto* p = dynamic_cast<Picture*>(&o); p && p->source() && p->source()->valid()) {
            Matrix m = p->globalMatrix();
            // The length of the vector (a, b) is the horizontal scale whatever the rotation: a
            // quarter turn at scale 2 has a = 0 and b = 2, and a picture 100 wide still asks for
            // 200 pixels. The size is rounded up, and one that comes to zero is skipped below.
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
struct PageStage {
    const PageArt& page;
    int w, h;
    // Declared after w and h because the constructor computes it from them, and members are
    // initialised in order of declaration.
    double scale;
    std::unique_ptr<HeadlessBackend> backend;

    // Takes the stage size from the benchmark's two arguments. 1280 x 800 is still scale 1, since
    // both comparisons are strict; exceeding either limit, as 2560 x 1600 does, gives 2.
    PageStage(const PageArt& art, benchmark::State& state)
        : page(art), w(static_cast<int>(state.range(0))), h(static_cast<int>(state.range(1))),
          scale(w > 1280 || h > 800 ? 2 : 1) {
        // SDL reads this variable when its video starts, so it is set before the backend is made.
        // A driver chosen in the environment is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        backend = std::make_unique<HeadlessBackend>(w, h);
        // SkipWithError only marks the state and does not leave the caller, which is why both
        // benchmarks test error_occurred() before going on.
        if (!backend->drawFrame()) state.SkipWithError("no offscreen renderer");
    }
    void show() {
        PictureLibrary::instance().clear(); // nothing cached: load and rasterise everything
        showPage(page, *backend, w, h, scale);
        backend->drawFrame();
    }
};

void firstFrame(benchmark::State& state, const PageArt& art) {
    PageStage page(art, state);
    if (state.error_occurred()) return;
    // Every iteration empties the picture library again, so each one is a first frame and the
    // average is not diluted by cached ones.
    for (auto _ : state) page.show();
    // Read after the loop, so the walk over the tree is not timed.
    state.counters["rasterMB"] = rasterMegabytes(page.backend->stage());
}

void steadyFrame(benchmark::State& state, const PageArt& art) {
    PageStage page(art, state);
    if (state.error_occurred()) return;
    // Loading and the first rasterising happen here, outside the timed loop.
    page.show();
    for (auto _ : state) {
        page.backend->advanceFrames(1); // every object moves on one frame of its segment
        page.backend->drawFrame();
    }
    state.counters["rasterMB"] = rasterMegabytes(page.backend->stage());
}

} // namespace

// The two arguments reach PageStage as range(0) and range(1). Real time is used so that drawing
// work on other threads counts too.
BENCHMARK_CAPTURE(firstFrame, page1, PAGE1)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steadyFrame, page1, PAGE1)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, page2, PAGE2)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steadyFrame, page2, PAGE2)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, page3, PAGE3)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steadyFrame, page3, PAGE3)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, page4, PAGE4)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steadyFrame, page4, PAGE4)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, page5, PAGE5)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steadyFrame, page5, PAGE5)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(firstFrame, page9, PAGE9)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(steadyFrame, page9, PAGE9)->ArgNames({"w", "h"})->Args({1280, 800})->Args({2560, 1600})
    ->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
