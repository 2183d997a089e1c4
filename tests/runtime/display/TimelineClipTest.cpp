/*
 * Checks which frame a timeline clip stands on after ticks, drawn frames and jumps, and how
 * keyframe tracks move its parts. A Scene puts one clip on a stage, plays a short script against
 * both and records the clip's frame at each ENTER_FRAME. Drawing matters as well as ticking: a
 * jump holds its frame for the coming tick unless a drawn frame has shown it, which the clip
 * learns from the stage's count of drawn frames. The renderers here therefore draw nothing and
 * only let the stage complete a frame.
 */
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TimelineClip.h"
#include "runtime/display/Viewport.h"

using namespace rt;

namespace {

// Draws nothing: the clip only needs the stage to have drawn a frame.
class BlankRenderer : public Renderer {
public:
    void begin(int, int, Color) override {}
    void drawRaster(const std::shared_ptr<const Raster>&, const Matrix&, double) override {}
    void fillRect(const Bounds&, const Matrix&, Color, double) override {}
    void end() override {}
    std::optional<Raster> readPixels() override { return std::nullopt; }
    size_t textureBytes() const override { return 0; }
};

// Keeps its frames, so a stage draws into it by changed regions.
class KeepingRenderer : public BlankRenderer {
public:
    // Together with keepsFrames this lets the stage draw over the previous frame, where
    // BlankRenderer leaves both answers to the base class.
    bool beginOver(int, int) override { return true; }
    bool keepsFrames() const override { return true; }
};

// The frame handler captures this, so a Scene must stay where it was built and not be copied or
// moved.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(200, 200);
    TimelineClipPtr clip;
    std::vector<int> seen;
    BlankRenderer renderer;

    explicit Scene(int frames, std::vector<int> stops = {}, bool autoplay = true) {
        clip = std::make_shared<TimelineClip>(100, 100, frames);
        clip->setStopFrames(std::move(stops));
        // A new clip plays by itself, so a scene without autoplay has to stop it before the first
        // tick.
        if (!autoplay) clip->stop();
        stage->addChild(clip);
        // Added in the constructor and so ahead of any listener of a test: seen gets the frame as
        // it was before a test's own handler jumps.
        clip->addEventListener(DisplayEvent::ENTER_FRAME, [this](Event&) { seen.push_back(clip->currentFrame()); });
    }

    // "t" ticks; "d" draws a frame; "p" play; "s" stop; "gpN" gotoAndPlay(N); "gsN" gotoAndStop(N).
    void run(const std::vector<std::string>& script) {
        for (const auto& step : script) {
            if (step == "t") stage->frameTick();
            else if (step == "d") stage->renderFrame(renderer);
            else if (step == "p") clip->play();
            else if (step == "s") clip->stop();
            else if (step.rfind("gp", 0) == 0) clip->gotoAndPlay(std::stoi(step.substr(2)));
            else if (step.rfind("gs", 0) == 0) clip->gotoAndStop(std::stoi(step.substr(2)));
        }
    }
};

} // namespace

TEST(TimelineClip, PlaybackTable) {
    struct Case {
        const char* what;
        int frames;
        std::vector<int> stops;
        bool autoplay;
        std::vector<std::string> script;
        std::vector<int> seen;
        int finalFrame;
        bool playing;
    };
    // seen has one entry for each "t", and finalFrame is read after the whole script. Take {"t",
    // "gp4", "d", "t", "t"}: the first tick sees 1, the draw shows frame 4, so the next tick moves
    // on to 5 and the last wraps to 1. Without the "d" the second tick would still see 4.
    const std::vector<Case> cases = {
        {"plays every frame once, then goes on to frame 1", 5, {}, true,
         {"t", "t", "t", "t", "t", "t", "t"}, {1, 2, 3, 4, 5, 1, 2}, 2, true},
        {"a stop frame holds the clip", 5, {3}, true, {"t", "t", "t", "t", "t"}, {1, 2, 3, 3, 3}, 3, false},
        {"a stop on the last frame keeps it from going on", 5, {5}, true,
         {"t", "t", "t", "t", "t", "t"}, {1, 2, 3, 4, 5, 5}, 5, false},
        {"gotoAndPlay shows its frame on the coming tick, a stop there does not hold", 5, {3}, true,
         {"t", "gp3", "t", "t"}, {1, 3, 4}, 4, true},
        {"gotoAndPlay to the frame the clip stands on moves on at the coming tick", 5, {3}, true,
         {"t", "t", "t", "gp3", "t", "t"}, {1, 2, 3, 4, 5}, 5, true},
        {"a second jump to a frame no tick has shown yet still holds it", 5, {}, true,
         {"t", "gp4", "gp4", "t", "t"}, {1, 4, 5}, 5, true},
        {"a jump that a drawn frame has shown moves on at the coming tick", 5, {}, true,
         {"t", "gp4", "d", "t", "t"}, {1, 5, 1}, 1, true},
        {"a frame drawn before the jump does not show it", 5, {}, true,
         {"t", "d", "gp4", "t", "t"}, {1, 4, 5}, 5, true},
        {"a segment n..m plays each frame once and stops at m", 6, {4}, false,
         {"gp2", "t", "t", "t", "t"}, {2, 3, 4, 4}, 4, false},
        {"gotoAndStop on a playing clip", 5, {}, true, {"t", "t", "gs4", "t", "t"}, {1, 2, 4, 4}, 4, false},
        {"stop and play again", 5, {}, true, {"t", "s", "t", "p", "t"}, {1, 1, 2}, 2, true},
        {"no autoplay stays on frame 1", 5, {}, false, {"t", "t", "t"}, {1, 1, 1}, 1, false},
        {"play from a stop frame moves on", 5, {2}, true, {"t", "t", "p", "t"}, {1, 2, 3}, 3, true},
        {"frames outside the clip are clamped", 5, {}, true, {"gs9", "t", "gp0", "t"}, {5, 1}, 1, true},
    };
    for (const auto& c : cases) {
        // A new scene for each row, so neither the playhead nor the count of drawn frames carries
        // over.
        Scene s(c.frames, c.stops, c.autoplay);
        s.run(c.script);
        EXPECT_EQ(s.seen, c.seen) << c.what;
        EXPECT_EQ(s.clip->currentFrame(), c.finalFrame) << c.what;
        EXPECT_EQ(s.clip->isPlaying(), c.playing) << c.what;
    }
}

// A clip's jump waits for the stage's count of drawn frames to move on, so
// each way of drawing a frame counts it once.
TEST(TimelineClip, EachFrameTheStageDrawsCountsOnce) {
    auto stagePtr = std::make_shared<Stage>(200, 200);
    Stage& stage = *stagePtr;
    BlankRenderer whole;
    KeepingRenderer keeping;
    // The count is checked after each way of drawing, so a path that falls back to a whole frame
    // and counts it twice shows up at its own line.
    stage.renderFrame(whole);
    EXPECT_EQ(stage.framesDrawn(), 1u) << "a whole frame";
    stage.renderChangedFrame(whole, Viewport(200, 200));
    EXPECT_EQ(stage.framesDrawn(), 2u) << "by regions, into a renderer that keeps no frame (drawn whole)";
    // A square stage in a 300 x 200 window leaves margins of 50 at the left and right.
    stage.renderChangedFrame(keeping, Viewport::fit(200, 200, 300, 200));
    EXPECT_EQ(stage.framesDrawn(), 3u) << "by regions, in a window with margins (drawn whole)";
    stage.renderChangedFrame(keeping, Viewport(200, 200));
    stage.renderChangedFrame(keeping, Viewport(200, 200));
    EXPECT_EQ(stage.framesDrawn(), 5u) << "by regions, the first whole and the next over it";
}

// The second tick arrives at frame 2 and the handler jumps to 4. That jump counts as shown by the
// running tick, so the third tick goes to 5 instead of holding 4, and the fourth wraps to 1.
TEST(TimelineClip, JumpFromAFrameHandlerIsThatTicksFrame) {
    Scene s(5);
    bool jumped = false;
    s.clip->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event&) {
        // The flag allows a single jump, even if the clip comes round to frame 2 again.
        if (s.clip->currentFrame() == 2 && !jumped) {
            jumped = true;
            s.clip->gotoAndPlay(4);
        }
    });
    s.run({"t", "t"});
    EXPECT_EQ(s.clip->currentFrame(), 4);
    s.run({"t", "t"});
    EXPECT_EQ(s.seen, (std::vector<int>{1, 2, 5, 1}));
}

TEST(TimelineClip, NestedClipsKeepTheirOwnFrame) {
    Scene s(5);
    auto inner = std::make_shared<TimelineClip>(10, 10, 8);
    inner->setName("inner");
    s.clip->addPart(inner, {});
    // Stopping the outer clip must not stop the inner one: three ticks take that to frame 3 while
    // the outer stays on 2.
    s.clip->gotoAndStop(2);
    s.run({"t", "t", "t"});
    EXPECT_EQ(s.clip->currentFrame(), 2);
    EXPECT_EQ(inner->currentFrame(), 3);
    s.clip->gotoAndPlay(5);
    EXPECT_EQ(inner->currentFrame(), 3);
    inner->gotoAndStop(7);
    // Both jumps are still unshown here, so this tick leaves the outer clip on 5 and the inner on
    // 7.
    s.run({"t"});
    EXPECT_EQ(s.clip->currentFrame(), 5);
    EXPECT_EQ(inner->currentFrame(), 7);
    EXPECT_EQ(s.clip->childClip("inner"), inner);
}

TEST(TimelineClip, TracksEaseHoldAndSwitchAtKeyframes) {
    Scene s(9, {}, false);
    auto part = std::make_shared<Picture>();
    part->setName("p");
    TimelineClip::Keyframe k1, k5, k9;
    // A keyframe's ease rules the stretch from it to the next keyframe, so quadIn works on frames
    // 1 to 5 and the hold on 5 to 9.
    k1.frame = 1;
    k1.x = 0;
    k1.ease = &Easing::quadIn;
    k5.frame = 5;
    k5.x = 100;
    k5.alpha = 0.5;
    k5.visible = false;
    k5.ease = nullptr; // hold
    // Copies alpha 0.5 and the hold from k5; only what differs is set below.
    k9 = k5;
    k9.frame = 9;
    k9.x = 200;
    k9.visible = true;
    s.clip->addPart(part, {k1, k5, k9});
    struct Row {
        int frame;
        double x, alpha;
        bool visible;
    };
    // Frame 3 is 2/4 of the way from 1 to 5; quadIn squares that to 0.25, giving x 25 and alpha 1
    // - 0.5 * 0.25 = 0.875. Frame 4 gives 0.75 squared, 0.5625. visible does not ease: it stays
    // true until frame 5.
    const std::vector<Row> rows = {
        {1, 0, 1, true}, {3, 25, 0.875, true}, {4, 56.25, 0.71875, true},
        {5, 100, 0.5, false}, {8, 100, 0.5, false}, {9, 200, 0.5, true},
    };
    for (const auto& r : rows) {
        s.clip->gotoAndStop(r.frame);
        EXPECT_DOUBLE_EQ(part->x(), r.x) << "frame " << r.frame;
        EXPECT_DOUBLE_EQ(part->alpha(), r.alpha) << "frame " << r.frame;
        EXPECT_EQ(part->visible(), r.visible) << "frame " << r.frame;
    }
    // A property set by code is the code's from then on; the others follow the track.
    s.clip->gotoAndStop(1);
    part->setX(-7);
    s.clip->gotoAndStop(5);
    // The track has x 100 at frame 5, so -7 shows that it no longer moves x, while alpha still
    // follows.
    EXPECT_EQ(part->x(), -7);
    EXPECT_EQ(part->alpha(), 0.5);
}
