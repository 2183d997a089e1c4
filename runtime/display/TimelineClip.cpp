/*
 * Plays a timeline by writing keyframe values into child objects. advanceFrame() moves the clip by
 * one frame per call and jumps go through jumpTo(); both end in showFrame(), which runs
 * applyPart() on every part. The stage's tick and drawn-frame counters decide whether a jump still
 * has to hold its frame for a tick. Properties that other code has changed on a child are left
 * alone from then on.
 */
#include "runtime/display/TimelineClip.h"
#include <algorithm>
#include "runtime/core/Log.h"
#include "runtime/display/Stage.h"

namespace rt {

TimelineClip::TimelineClip(double nominalWidth, double nominalHeight, int totalFrames)
    : m_nominalW(nominalWidth), m_nominalH(nominalHeight), m_total(std::max(1, totalFrames)) {}

void TimelineClip::setStopFrames(std::vector<int> frames) {
    // isStop() uses a binary search, which needs the frames sorted.
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    m_stops = std::move(frames);
}

bool TimelineClip::isStop(int frame) const { return std::binary_search(m_stops.begin(), m_stops.end(), frame); }

std::shared_ptr<TimelineClip> TimelineClip::childClip(const std::string& name) const {
    return std::dynamic_pointer_cast<TimelineClip>(getChildByName(name));
}

// Frames count from 1. Asking for frame 12 of a 10-frame clip gives 10, with one warning for that
// clip name and frame number.
int TimelineClip::clampFrame(int frame, const char* what) const {
    if (frame >= 1 && frame <= m_total) return frame;
    Log::instance().warnOnce("clip-frame:" + name() + ":" + std::to_string(frame),
                             std::string(what) + "(" + std::to_string(frame) + ") outside clip \"" + name() + "\" of " +
                                 std::to_string(m_total) + " frames");
    return std::clamp(frame, 1, m_total);
}

// True when this clip has already advanced in the running tick, so the frame jumped to is this
// tick's frame and the next tick may move on from it.
bool TimelineClip::jumpIsThisTicks() const {
    const Stage* s = stage();
    return s && s->inFrameTick() && m_advancedTick == s->frameCount();
}

void TimelineClip::play() { m_playing = true; }
void TimelineClip::stop() { m_playing = false; }

// A jump to the frame the clip stands on (a wolf resting on frame 1, told to
// play from frame 1) needs no tick to show it.
void TimelineClip::jumpTo(int frame) {
    const bool shown = frame == m_frame && !m_jumped;
    m_jumped = !shown && !jumpIsThisTicks();
    const Stage* s = stage();
    // Remembered so that advanceFrame() can tell whether the stage has drawn anything since the
    // jump.
    m_jumpDrawCount = s ? std::optional<std::uint64_t>(s->framesDrawn()) : std::nullopt;
    showFrame(frame);
}

void TimelineClip::gotoAndPlay(int frame) {
    m_playing = true;
    jumpTo(clampFrame(frame, "gotoAndPlay"));
}

void TimelineClip::gotoAndStop(int frame) {
    m_playing = false;
    jumpTo(clampFrame(frame, "gotoAndStop"));
}

void TimelineClip::advanceFrame() {
    if (const Stage* s = stage()) m_advancedTick = s->frameCount();
    // A pending jump uses up one tick unless its frame has been drawn. After a jump to frame 5 at
    // 40 drawn frames, a tick that still sees 40 stays on 5; one that sees 41 moves a playing clip
    // on to 6.
    if (m_jumped) {
        m_jumped = false;
        const Stage* s = stage();
        const bool drawn = s && m_jumpDrawCount && s->framesDrawn() > *m_jumpDrawCount;
        if (!drawn) return;
    }
    if (!m_playing) return;
    const int next = m_frame >= m_total ? 1 : m_frame + 1;
    // The stop frame itself is still shown. A later play() leaves it, since the test looks at the
    // frame being entered.
    if (isStop(next)) m_playing = false;
    if (next != m_frame) showFrame(next);
}

void TimelineClip::addPart(const DisplayObjectPtr& object, std::vector<Keyframe> track,
                           std::map<std::string, PictureSourcePtr> pictures) {
    if (!object) return;
    // Must come before applyPart(), which skips an object whose parent is not this clip.
    addChild(object);
    Part p;
    p.object = object;
    p.track = std::move(track);
    p.pictures = std::move(pictures);
    // Taken before the first applyPart() can replace the source, as the picture to fall back to.
    if (auto* pic = dynamic_cast<Picture*>(object.get())) p.ownPicture = pic->source();
    m_parts.push_back(std::move(p));
    applyPart(m_parts.back());
}

void TimelineClip::showFrame(int frame) {
    m_frame = frame;
    for (auto& p : m_parts) applyPart(p);
}

// Expects the track in ascending frame order. Parts that are gone or have moved to another parent
// are skipped.
void TimelineClip::applyPart(Part& part) {
    auto object = part.object.lock();
    if (!object || object->parent() != this || part.track.empty()) return;
    // Whatever code changed since the track last wrote is the code's from now on.
    if (part.applied) {
        // Position, rotation and scale pass to the code together, while alpha and visibility pass
        // singly; nothing here hands them back to the track.
        const Applied& a = *part.applied;
        if (object->x() != a.x || object->y() != a.y || object->rotation() != a.rotation ||
            object->scaleX() != a.scaleX || object->scaleY() != a.scaleY)
            part.ownTransform = true;
        if (object->alpha() != a.alpha) part.ownAlpha = true;
        if (object->visible() != a.visible) part.ownVisible = true;
    }
    const auto& keys = part.track;
    // The last keyframe at or before the frame (the first one before it starts).
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= m_frame) ++i;
    const Keyframe& k = keys[i];
    Keyframe v = k;
    if (m_frame > k.frame && i + 1 < keys.size() && k.ease) {
        const Keyframe& n = keys[i + 1];
        // The next key lies beyond the current frame, so the divisor is positive. With keys at
        // frames 1 and 11 and x going from 0 to 100, frame 6 passes 0.5 to the ease; a result of
        // 0.5 gives x = 50. Without an ease the earlier key's values hold.
        const double t = k.ease(static_cast<double>(m_frame - k.frame) / (n.frame - k.frame));
        auto mix = [t](double a, double b) { return a + (b - a) * t; };
        v.x = mix(k.x, n.x);
        v.y = mix(k.y, n.y);
        v.rotation = mix(k.rotation, n.rotation);
        v.scaleX = mix(k.scaleX, n.scaleX);
        v.scaleY = mix(k.scaleY, n.scaleY);
        v.alpha = mix(k.alpha, n.alpha);
    }
    if (!part.ownTransform) {
        object->setPosition(v.x, v.y);
        object->setRotation(v.rotation);
        object->setScaleX(v.scaleX);
        object->setScaleY(v.scaleY);
    }
    if (!part.ownAlpha) object->setAlpha(v.alpha);
    if (!part.ownVisible) object->setVisible(v.visible);
    if (auto* pic = dynamic_cast<Picture*>(object.get())) {
        // An empty or unknown picture name shows the object's original source.
        PictureSourcePtr want = part.ownPicture;
        if (!v.picture.empty()) {
            auto it = part.pictures.find(v.picture);
            if (it != part.pictures.end()) want = it->second;
        }
        if (pic->source() != want) pic->setSource(want);
    }
    // Read back from the object, not copied from v, so a value a setter adjusts is not mistaken
    // for a change by other code.
    part.applied = Applied{object->x(), object->y(), object->rotation(), object->scaleX(),
                           object->scaleY(), object->alpha(), object->visible()};
}

} // namespace rt
