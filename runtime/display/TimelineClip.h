#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Easing.h"
#include "runtime/display/Picture.h"

namespace rt {

// A display object with numbered frames (from 1) that moves its named parts
// along keyframe tracks, one frame per stage tick while it plays. Parts are
// pictures or nested clips; a nested clip keeps its own timeline.
//
// Ticks: the stage calls advanceFrame() and then sends "enterFrame", so an
// "enterFrame" listener reads the frame shown on that tick. A jump
// (gotoAndPlay, gotoAndStop) made between ticks, or during a tick before
// this clip moved, is the frame of the coming tick: that tick shows it and
// does not move on. A jump made during a tick after the clip moved is that
// tick's frame already. The coming tick also moves on when the frame has been
// seen: the clip stood on it when told to jump there, or a frame drawn since
// the jump (the desktop loop draws after every turn) showed it; so a tap that
// starts a clip answers on the coming tick, not the one after. A new clip shows frame 1 on its first tick. Playing
// past the last frame goes on to frame 1; arriving at a stop frame by
// playing shows it and stops there (a jump to a stop frame does not hold it).
//
// Code that sets a part's transform, alpha or visibility takes that property
// from the track from then on (the track no longer overwrites it).
class TimelineClip : public DisplayObjectContainer {
public:
    struct Keyframe {
        int frame = 1;
        double x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, alpha = 1;
        bool visible = true;
        std::string picture; // empty: the part's own picture
        Easing::Function ease = &Easing::linear; // null: hold until the next keyframe
    };

    TimelineClip(double nominalWidth, double nominalHeight, int totalFrames);

    int currentFrame() const { return m_frame; }
    int totalFrames() const { return m_total; }
    bool isPlaying() const { return m_playing; }
    void play();
    void stop();
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void nextFrame() { gotoAndStop(m_frame < m_total ? m_frame + 1 : m_frame); }
    void prevFrame() { gotoAndStop(m_frame > 1 ? m_frame - 1 : 1); }

    const std::vector<int>& stopFrames() const { return m_stops; }
    void setStopFrames(std::vector<int> frames);

    // The frame's size: layout bounds and what width and height mean (setting
    // them scales the clip); hit testing and contentBounds() use what is drawn.
    double nominalWidth() const { return m_nominalW; }
    double nominalHeight() const { return m_nominalH; }
    double width() const override { return m_nominalW * std::abs(scaleX()); }
    double height() const override { return m_nominalH * std::abs(scaleY()); }
    void setWidth(double w) override { if (m_nominalW > 0) setScaleX(w / m_nominalW); }
    void setHeight(double h) override { if (m_nominalH > 0) setScaleY(h / m_nominalH); }

    // Named parts; a nested clip part also by its clip type.
    DisplayObjectPtr part(const std::string& name) const { return getChildByName(name); }
    std::shared_ptr<TimelineClip> childClip(const std::string& name) const;

    // Building (the loader): adds a part on top with its track, keyframes in
    // increasing frame order with every value filled in. pictures are the
    // sources a picture part may switch between by key.
    void addPart(const DisplayObjectPtr& object, std::vector<Keyframe> track,
                 std::map<std::string, PictureSourcePtr> pictures = {});

    void advanceFrame() override;
    bool needsFrames() const override { return m_playing || m_jumped; }

private:
    struct Applied {
        double x, y, rotation, scaleX, scaleY, alpha;
        bool visible;
    };
    struct Part {
        std::weak_ptr<DisplayObject> object;
        std::vector<Keyframe> track;
        std::map<std::string, PictureSourcePtr> pictures;
        PictureSourcePtr ownPicture;
        std::optional<Applied> applied;
        bool ownTransform = false, ownAlpha = false, ownVisible = false;
    };

    void showFrame(int frame);
    void applyPart(Part& part);
    int clampFrame(int frame, const char* what) const;
    void jumpTo(int frame);
    bool jumpIsThisTicks() const;
    bool isStop(int frame) const;

    double m_nominalW, m_nominalH;
    int m_total;
    int m_frame = 1;
    bool m_playing = true;
    bool m_jumped = true;
    // The stage's drawn-frame count at the last jump; none when it was made off the stage.
    std::optional<std::uint64_t> m_jumpDrawCount;
    long long m_advancedTick = -1;
    std::vector<int> m_stops;
    std::vector<Part> m_parts;
};

using TimelineClipPtr = std::shared_ptr<TimelineClip>;

} // namespace rt
