// contact_sheet: draws chosen frames of a timeline clip side by side, each
// with its frame number, into one PNG, with the runtime's own renderer
// offscreen. Nested clips show the frame they would have reached after the
// same number of ticks from the start.
//
//   contact_sheet CLIP.clip.json [--frames 1,6,12-14] [--hd] [--columns N]
//                 [--cell 240] --out sheet.png
//
// Without --frames, eight frames spread over the clip (first and last included).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/TextField.h"
#include "../clip_check/ClipChecker.h"

using namespace rt;

namespace {

int usage() {
    std::fputs("usage: contact_sheet CLIP.clip.json [--frames 1,6,12-14] [--hd] [--columns N] [--cell PX] --out sheet.png\n",
               stderr);
    return 2;
}

// Moves every nested clip below `clip` on by one tick, parents first, as the stage would.
void tickNested(DisplayObjectContainer& clip) {
    for (const auto& child : clip.children()) {
        if (auto* nested = dynamic_cast<TimelineClip*>(child.get())) nested->advanceFrame();
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) tickNested(*c);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::string clipPath, out, framesText;
    double scale = 1;
    int columns = 0, cell = 240;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) framesText = argv[++i];
        else if (a == "--hd") scale = 2;
        else if (a == "--columns" && i + 1 < argc) columns = std::atoi(argv[++i]);
        else if (a == "--cell" && i + 1 < argc) cell = std::atoi(argv[++i]);
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (!a.empty() && a[0] != '-' && clipPath.empty()) clipPath = a;
        else return usage();
    }
    if (clipPath.empty() || out.empty() || cell < 32 || cell > 2048) return usage();

    ClipDocument doc = ClipDocument::load(clipPath);
    if (!doc.buildable()) {
        for (const auto& p : doc.problems()) std::fprintf(stderr, "%s:%d: %s\n", clipPath.c_str(), p.line, p.reason.c_str());
        return 1;
    }
    std::vector<int> frames;
    if (framesText.empty()) {
        const int n = std::min(8, doc.frames);
        for (int i = 0; i < n; ++i)
            frames.push_back(n == 1 ? 1 : 1 + static_cast<int>(std::lround(i * (doc.frames - 1) / double(n - 1))));
        frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    } else if (!ClipChecker::parseFrames(framesText, frames)) {
        std::fprintf(stderr, "bad --frames \"%s\"\n", framesText.c_str());
        return 2;
    }
    for (int f : frames)
        if (f > doc.frames) {
            std::fprintf(stderr, "frame %d is outside the clip's %d frames\n", f, doc.frames);
            return 1;
        }
    if (frames.size() > 200) {
        std::fputs("at most 200 frames on one sheet\n", stderr);
        return 2;
    }

    const int count = static_cast<int>(frames.size());
    if (columns <= 0) columns = std::min(count, 4);
    const int rows = (count + columns - 1) / columns;
    // Cells keep the clip's proportions; a strip below each holds its number.
    const double aspect = doc.height / doc.width;
    const int cellW = cell, cellH = std::max(16, static_cast<int>(std::lround(cell * aspect)));
    constexpr int LABEL_H = 28, GAP = 8;
    const int sheetW = GAP + columns * (cellW + GAP), sheetH = GAP + rows * (cellH + LABEL_H + GAP);
    if (sheetW > 8192 || sheetH > 8192) {
        std::fputs("the sheet would be larger than 8192 pixels; use a smaller --cell or more --columns\n", stderr);
        return 2;
    }

    HeadlessBackend backend(sheetW, sheetH);
    Stage& stage = backend.stage();
    stage.stopFrames(); // frames are set by hand, nothing plays
    stage.setBackground(Color::rgb(0x404040));
    for (int i = 0; i < count; ++i) {
        const int col = i % columns, row = i / columns;
        const double x = GAP + col * (cellW + GAP), y = GAP + row * (cellH + LABEL_H + GAP);
        auto back = std::make_shared<FilledRect>(cellW, cellH, Color::rgb(0xFFFFFF));
        back->setPosition(x, y);
        stage.addChild(back);
        auto clip = ClipLoader::build(doc, scale);
        // The stage shows frame f on its f-th tick, nested clips included.
        for (int t = 1; t <= frames[i]; ++t) tickNested(*clip);
        clip->gotoAndStop(frames[i]);
        clip->setScale(std::min(cellW / clip->nominalWidth(), cellH / clip->nominalHeight()));
        clip->setPosition(x, y);
        stage.addChild(clip);
        auto label = std::make_shared<TextField>("frame " + std::to_string(frames[i]), 18, Color::rgb(0xFFFFFF), true);
        label->setPosition(x + 4, y + cellH + 3);
        stage.addChild(label);
    }
    auto pixels = backend.capture();
    if (!pixels) {
        std::fputs("no offscreen renderer could be made\n", stderr);
        return 1;
    }
    if (!PngCodec::writeFile(*pixels, out)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %d frames of %s\n", out.c_str(), count, clipPath.c_str());
    return 0;
}
