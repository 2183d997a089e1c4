/*
 * Turns a parsed clip document into a live TimelineClip tree. Loading reads the document, pushes
 * its path on a stack shared by the whole recursion, and builds one part per child: either a
 * Picture from the document's picture sources or a nested clip loaded the same way. Each part gets
 * its keyframes filled in and scaled before it is added to the clip. The stack of paths is what
 * stops documents that refer to each other from recursing forever.
 */
#include "runtime/display/ClipLoader.h"
#include <algorithm>
#include "runtime/core/Log.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/ScaledPictureSource.h"

namespace rt {

namespace {

void logProblems(const ClipDocument& doc) {
    for (const auto& p : doc.problems())
        Log::instance().warnOnce("clip:" + doc.path() + ":" + std::to_string(p.line) + ":" + p.reason,
                                 doc.path() + ":" + std::to_string(p.line) + ": " + p.reason);
}

// Keyframes name only what changes, so v is kept across the loop and each output keyframe is
// complete. With scale 2, a key at frame 1 with x 10 followed by one at frame 5 with only alpha
// 0.5 gives x 20 at both frames. Only x and y are multiplied; scaleX and scaleY are ratios and
// stay as written.
std::vector<TimelineClip::Keyframe> resolveTrack(const std::vector<ClipDocument::Keyframe>& keys, double scale) {
    std::vector<TimelineClip::Keyframe> out;
    out.reserve(keys.size());
    TimelineClip::Keyframe v; // the defaults
    for (const auto& k : keys) {
        v.frame = k.frame;
        if (k.x) v.x = *k.x * scale;
        if (k.y) v.y = *k.y * scale;
        if (k.rotation) v.rotation = *k.rotation;
        if (k.scaleX) v.scaleX = *k.scaleX;
        if (k.scaleY) v.scaleY = *k.scaleY;
        if (k.alpha) v.alpha = *k.alpha;
        if (k.visible) v.visible = *k.visible;
        if (k.picture) v.picture = *k.picture;
        // Unlike the other values, ease is not carried over from the key before. A null ease
        // stands for "hold", so a name that finds no easing must become linear here or it would be
        // taken for a hold.
        v.ease = k.ease == "hold" ? nullptr : Easing::byName(k.ease);
        if (k.ease != "hold" && !v.ease) v.ease = &Easing::linear;
        out.push_back(v);
    }
    return out;
}

// The pictures a part's keyframes swap in: a part only ever looks these up,
// and a copy of every picture of the document for each part adds up across
// a book's clips.
std::map<std::string, PictureSourcePtr> picturesNamedIn(const std::vector<TimelineClip::Keyframe>& track,
                                                         const std::map<std::string, PictureSourcePtr>& sources) {
    std::map<std::string, PictureSourcePtr> named;
    for (const auto& k : track)
        if (!k.picture.empty() && !named.count(k.picture))
            if (auto it = sources.find(k.picture); it != sources.end()) named.emplace(*it);
    return named;
}

} // namespace

TimelineClipPtr ClipLoader::load(const std::string& path, double scale) {
    std::vector<std::string> loading;
    return load(path, scale, loading);
}

TimelineClipPtr ClipLoader::build(const ClipDocument& doc, double scale) {
    // Seeded with the document's own path, so a child that names this same document is caught at
    // the first level.
    std::vector<std::string> loading{doc.path()};
    return build(doc, scale, loading);
}

TimelineClipPtr ClipLoader::load(const std::string& path, double scale, std::vector<std::string>& loading) {
    ClipDocument doc = ClipDocument::load(path);
    loading.push_back(doc.path());
    auto clip = build(doc, scale, loading);
    // Popped once the children are built: only documents still being built count as a cycle, and
    // two siblings may use the same clip.
    loading.pop_back();
    return clip;
}

TimelineClipPtr ClipLoader::build(const ClipDocument& doc, double scale, std::vector<std::string>& loading) {
    logProblems(doc);
    // Corrected before use, so nested clips receive the corrected scale too.
    if (scale <= 0) scale = 1;
    if (!doc.buildable()) {
        auto empty = std::make_shared<TimelineClip>(0, 0, 1);
        empty->setName(doc.name);
        return empty;
    }
    auto clip = std::make_shared<TimelineClip>(doc.width * scale, doc.height * scale, doc.frames);
    clip->setName(doc.name);
    clip->setStopFrames(doc.stops);

    std::map<std::string, PictureSourcePtr> sources;
    for (const auto& [key, ref] : doc.pictures) {
        PictureSourcePtr s = PictureLibrary::instance().load(doc.resolve(ref.path));
        if (scale != 1) s = std::make_shared<ScaledPictureSource>(s, scale);
        sources[key] = s;
    }

    for (const auto& child : doc.children) {
        DisplayObjectPtr object;
        if (!child.clip.empty()) {
            const std::string nested = doc.resolve(child.clip);
            // The outermost document counts as one entry, so a chain holds at most 16 documents,
            // even when none repeats.
            if (std::find(loading.begin(), loading.end(), nested) != loading.end() ||
                static_cast<int>(loading.size()) >= MAX_NESTING) {
                Log::instance().warnOnce("clip-cycle:" + doc.path() + ":" + child.name,
                                         doc.path() + ": clip \"" + child.clip + "\" of child \"" + child.name +
                                             "\" contains itself; left empty");
                object = std::make_shared<TimelineClip>(0, 0, 1);
            } else {
                object = load(nested, scale, loading);
            }
        } else {
            auto it = sources.find(child.picture);
            object = std::make_shared<Picture>(it != sources.end() ? it->second : nullptr);
        }
        object->setName(child.name);
        object->setPivot(child.originX * scale, child.originY * scale);
        std::vector<TimelineClip::Keyframe> track;
        if (auto t = doc.tracks.find(child.name); t != doc.tracks.end()) track = resolveTrack(t->second, scale);
        // Must be worked out before track is moved into addPart. A child without a picture of its
        // own, such as a nested clip, gets no pictures to swap.
        auto pictures = child.picture.empty() ? std::map<std::string, PictureSourcePtr>{} : picturesNamedIn(track, sources);
        clip->addPart(object, std::move(track), std::move(pictures));
    }
    if (!doc.autoplay) clip->stop();
    return clip;
}

} // namespace rt
