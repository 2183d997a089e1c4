// pageshot: draws a page's background and scene clips with the runtime, the
// way a page fits them to the screen (the background by the cover rule, the
// scene by the contain rule), and writes a PNG. It also reports how long the
// first frame (loading and rasterising) and the steady frames take and how
// much picture memory the drawn frame holds.
//
//   pageshot --background BG.clip.json --scene SCENE.clip.json --size 1280x800
//            [--hd] [--frame OBJECT=N]... [--play OBJECT=N]... [--ticks N]
//            [--steady N] [--wolf-correction RXxRY] --out shot.png
//
// --frame shows a frame of a scene object ("." is the scene clip itself, for
// contact sheets of one clip); --play starts a segment there and --ticks lets
// the stage run that many frames before the shot. --wolf-correction moves the
// scene's `wolf` as the interactive page does on pages 5 to 8, for a screen
// whose platform reports a resolution of RX x RY.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

struct Options {
    std::string background, scene, out;
    int width = 1280, height = 800;
    bool hd = false;
    std::vector<std::pair<std::string, int>> frames, plays;
    int ticks = 0, steady = 24;
    int resolutionX = 0, resolutionY = 0; // the wolf correction's screen; 0: none
};

bool parseSize(const char* text, int& w, int& h) {
    return std::sscanf(text, "%dx%d", &w, &h) == 2 && w >= 16 && h >= 16 && w <= 8192 && h <= 8192;
}

bool parseObjectFrame(const char* text, std::vector<std::pair<std::string, int>>& into) {
    const char* eq = std::strchr(text, '=');
    if (!eq || eq == text) return false;
    char* end = nullptr;
    long n = std::strtol(eq + 1, &end, 10);
    if (*end || n < 1) return false;
    into.emplace_back(std::string(text, eq), static_cast<int>(n));
    return true;
}

int usage(const char* why) {
    std::fprintf(stderr, "pageshot: %s\nusage: pageshot --background BG.clip.json --scene SCENE.clip.json "
                         "--size WxH [--hd] [--frame OBJ=N] [--play OBJ=N] [--ticks N] [--steady N] [--wolf-correction RXxRY] "
                         "--out FILE.png\n",
                 why);
    return 2;
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The raster memory of every picture drawn, as the renderer asks for it.
size_t pictureBytes(DisplayObject& root) {
    size_t bytes = 0;
    std::set<const Raster*> seen;
    std::function<void(DisplayObject&)> visit = [&](DisplayObject& o) {
        if (!o.visible()) return;
        if (auto* p = dynamic_cast<Picture*>(&o); p && p->source() && p->source()->valid()) {
            Matrix m = p->globalMatrix();
            double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
            int w = static_cast<int>(std::ceil(p->source()->naturalWidth() * sx));
            int h = static_cast<int>(std::ceil(p->source()->naturalHeight() * sy));
            if (w > 0 && h > 0) {
                auto r = p->source()->rasterFor(w, h);
                if (r && seen.insert(r.get()).second) bytes += static_cast<size_t>(r->width()) * r->height() * 4;
            }
        }
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
            for (int i = 0; i < c->numChildren(); ++i) visit(*c->getChildAt(i));
    };
    visit(root);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--hd") { o.hd = true; continue; }
        if (!(v = next())) return usage(("missing value after " + a).c_str());
        if (a == "--background") o.background = v;
        else if (a == "--scene") o.scene = v;
        else if (a == "--out") o.out = v;
        else if (a == "--size") { if (!parseSize(v, o.width, o.height)) return usage("bad --size"); }
        else if (a == "--frame") { if (!parseObjectFrame(v, o.frames)) return usage("bad --frame"); }
        else if (a == "--play") { if (!parseObjectFrame(v, o.plays)) return usage("bad --play"); }
        else if (a == "--ticks") o.ticks = std::atoi(v);
        else if (a == "--steady") o.steady = std::atoi(v);
        else if (a == "--wolf-correction") {
            if (!parseSize(v, o.resolutionX, o.resolutionY)) return usage("bad --wolf-correction");
        }
        else return usage(("unknown option " + a).c_str());
    }
    if (o.background.empty() || o.scene.empty() || o.out.empty()) return usage("--background, --scene and --out are needed");
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);

    HeadlessBackend backend(o.width, o.height);
    const double scale = o.hd ? 2 : 1;
    const auto t0 = std::chrono::steady_clock::now();
    auto bg = ClipLoader::load(o.background, scale);
    auto scene = ClipLoader::load(o.scene, scale);
    const double loadMs = msSince(t0);
    const int W = o.width, H = o.height;

    // Cover rule for the background.
    {
        double bw = bg->nominalWidth(), bh = bg->nominalHeight();
        double bx = W / bw, by = H / bh;
        double w, h, x, y;
        if (by > bx) { h = H; w = bw * by; x = -(w - W) / 2; y = 0; }
        else { w = W; h = bh * bx; x = 0; y = -(h - H) / 2; }
        bg->setWidth(std::trunc(w)); bg->setHeight(std::trunc(h));
        bg->setPosition(std::trunc(x), std::trunc(y));
    }
    // Contain rule for the scene.
    {
        double fw = scene->nominalWidth(), fh = scene->nominalHeight();
        double sx = W / fw, sy = H / fh;
        double w, h, x, y;
        if (sy > sx) { w = W; h = fh * sx; x = 0; y = (H - h) / 2; }
        else { h = H; w = fw * sy; x = (W - w) / 2; y = 0; }
        scene->setWidth(std::trunc(w)); scene->setHeight(std::trunc(h));
        scene->setPosition(std::trunc(x), std::trunc(y));
        // The wolf correction: the wolf moves out by the letterbox, in scene units, and by a share of the screen.
        if (o.resolutionX > 0) {
            auto wolf = scene->childClip("wolf");
            if (!wolf) { std::fprintf(stderr, "pageshot: the scene has no clip wolf\n"); return 1; }
            const double dx = std::trunc(-std::trunc(x) / sy), dy = std::trunc(std::trunc(y) / sx);
            wolf->setPosition(wolf->x() + dx - 3.5 * o.resolutionY / 100,
                              wolf->y() + dy + (o.hd ? 2.0 * o.resolutionX / 100 : 15));
        }
    }
    backend.stage().addChild(bg);
    backend.stage().addChild(scene);
    for (auto& [name, frame] : o.frames) {
        auto c = name == "." ? scene : scene->childClip(name);
        if (!c) { std::fprintf(stderr, "pageshot: the scene has no clip %s\n", name.c_str()); return 1; }
        c->gotoAndStop(frame);
    }
    for (auto& [name, frame] : o.plays) {
        auto c = name == "." ? scene : scene->childClip(name);
        if (!c) { std::fprintf(stderr, "pageshot: the scene has no clip %s\n", name.c_str()); return 1; }
        c->gotoAndPlay(frame);
    }
    if (o.ticks > 0) backend.advanceFrames(o.ticks);

    const auto t1 = std::chrono::steady_clock::now();
    auto shot = backend.capture();
    const double firstMs = msSince(t1);
    if (!shot) { std::fprintf(stderr, "pageshot: no offscreen renderer\n"); return 1; }
    if (!PngCodec::writeFile(*shot, o.out)) { std::fprintf(stderr, "pageshot: cannot write %s\n", o.out.c_str()); return 1; }

    // Steady frames: every object plays on, one stage tick between frames.
    for (int i = 0; i < scene->numChildren(); ++i)
        if (auto c = std::dynamic_pointer_cast<TimelineClip>(scene->getChildAt(i))) c->gotoAndPlay(1);
    backend.advanceFrames(1);
    backend.drawFrame();
    double steadyMs = 0;
    for (int i = 0; i < o.steady; ++i) {
        backend.advanceFrames(1);
        const auto t2 = std::chrono::steady_clock::now();
        backend.drawFrame();
        steadyMs += msSince(t2);
    }
    std::printf("%dx%d %s: load %.1f ms, first frame %.1f ms, steady frame %.2f ms (mean of %d), pictures %.1f MB\n",
                W, H, o.hd ? "HD" : "normal", loadMs, firstMs, o.steady > 0 ? steadyMs / o.steady : 0.0, o.steady,
                pictureBytes(backend.stage()) / 1048576.0);
    return 0;
}
