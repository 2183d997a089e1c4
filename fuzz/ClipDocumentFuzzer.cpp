// Timeline clip documents (packaged JSON, read at every page): parsed, then,
// as the app does with a page's clips, built and played, so the tracks,
// easings, stops and nested clips the input describes all run.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include "FuzzStorage.h"
#include "runtime/core/Log.h"
#include "runtime/display/ClipDocument.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/TimelineClip.h"

namespace {

// Frames played per run: enough for every keyframe of a short clip, few
// enough that a clip claiming a million frames costs no more than others.
constexpr int PLAYED_FRAMES = 96;

// One frame for the clip and every clip nested in it, as the stage ticks them.
void tick(rt::DisplayObjectContainer& container) {
    if (auto* clip = dynamic_cast<rt::TimelineClip*>(&container)) clip->advanceFrame();
    for (int i = 0; i < container.numChildren(); ++i)
        if (auto child = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(container.getChildAt(i)))
            tick(*child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // In a folder of its own, so the pictures and clips it names are absent
    // (or the document itself, which makes a cycle) rather than the app's.
    const auto path = (FuzzStorage::folder() / "fuzz.clip.json").string();
    FuzzStorage::write(path, data, size);
    const rt::ClipDocument doc = rt::ClipDocument::load(path);
    if (doc.buildable()) {
        // Both scales the app builds at: the book's own and a window's.
        for (const double scale : {1.0, 0.5}) {
            const auto clip = rt::ClipLoader::build(doc, scale);
            if (!clip) continue;
            const int frames = std::min(clip->totalFrames(), PLAYED_FRAMES);
            for (int f = 0; f < frames; ++f) tick(*clip);
            for (const int stop : clip->stopFrames()) {
                clip->gotoAndStop(stop);
                tick(*clip);
            }
            clip->gotoAndPlay(clip->totalFrames());
            tick(*clip);
            clip->prevFrame();
            clip->contentBounds();
        }
    }
    // What was said once per fault would otherwise pile up over the run.
    rt::Log::instance().clear();
    return 0;
}
