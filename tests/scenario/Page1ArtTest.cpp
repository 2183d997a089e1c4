// Page 1's packaged clips as the page script uses them: the three brothers
// exist in the scene, wait on frame 1, and every segment the script and the
// taps play runs to its last frame and stops there, in both asset sets;
// Sniff-Sniff's twirl turns through his side view, never a squeezed sliver.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "runtime/core/Log.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

std::string page1(const std::string& name) {
    // The packaged tree of this source tree: two folders up from this file.
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return (root / "assets" / "images" / "clips" / "page1" / name).string();
}

struct Segment {
    const char* object;
    int first, last, totalFrames;
};

// The segments of page 1's script and of its taps.
const Segment SEGMENTS[] = {
    {"pig1", 1, 115, 166}, {"pig1", 116, 166, 166},
    {"pig2", 1, 104, 158}, {"pig2", 105, 158, 158},
    {"pig3", 1, 71, 129},  {"pig3", 72, 129, 129},
};

} // namespace

TEST(Page1Art, ClipsLoadCleanlyAtBothScalesWithTheBackgroundLargerThanTheScene) {
    for (double scale : {1.0, 2.0}) {
        Log::instance().clear();
        auto bg = ClipLoader::load(page1("Page1BG.clip.json"), scale);
        auto scene = ClipLoader::load(page1("Page1Scene.clip.json"), scale);
        EXPECT_TRUE(Log::instance().lines().empty()) << Log::instance().lines().front();
        EXPECT_EQ(scene->nominalWidth(), 1280 * scale);
        EXPECT_EQ(scene->nominalHeight(), 800 * scale);
        EXPECT_GT(bg->nominalWidth(), scene->nominalWidth());
        EXPECT_GT(bg->nominalHeight(), scene->nominalHeight());
        for (const char* pig : {"pig1", "pig2", "pig3"}) {
            auto clip = scene->childClip(pig);
            ASSERT_TRUE(clip) << pig;
            // Drawn inside the scene's frame, away from its edges.
            auto b = clip->boundsIn(scene.get());
            EXPECT_GT(b.x, 0.05 * scene->nominalWidth()) << pig;
            EXPECT_LT(b.x + b.width, 0.95 * scene->nominalWidth()) << pig;
            EXPECT_LT(b.y + b.height, 0.95 * scene->nominalHeight()) << pig;
        }
    }
}

TEST(Page1Art, EverySegmentPlaysToItsLastFrameAndStopsThere) {
    auto stage = std::make_shared<Stage>(1280, 800);
    auto scene = ClipLoader::load(page1("Page1Scene.clip.json"));
    stage->addChild(scene);
    for (int i = 0; i < 30; ++i) stage->frameTick();
    for (const char* pig : {"pig1", "pig2", "pig3"}) {
        EXPECT_EQ(scene->childClip(pig)->currentFrame(), 1) << pig << " must wait on frame 1";
    }
    for (const auto& s : SEGMENTS) {
        auto clip = scene->childClip(s.object);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->totalFrames(), s.totalFrames) << s.object;
        clip->gotoAndPlay(s.first);
        for (int f = s.first; f < s.last; ++f) stage->frameTick();
        stage->frameTick(); // the tick that arrives at the last frame
        EXPECT_EQ(clip->currentFrame(), s.last) << s.object << " " << s.first << "-" << s.last;
        for (int i = 0; i < 10; ++i) stage->frameTick();
        EXPECT_EQ(clip->currentFrame(), s.last) << s.object << " must stop at " << s.last;
        EXPECT_FALSE(clip->isPlaying());
    }
}

TEST(Page1Art, SegmentsBeginAndEndInTheSamePoseSoTheNextCanFollow) {
    auto scene = ClipLoader::load(page1("Page1Scene.clip.json"));
    for (const char* pig : {"pig1", "pig2", "pig3"}) {
        auto clip = scene->childClip(pig);
        clip->gotoAndStop(1);
        auto rest = clip->boundsIn(clip.get());
        for (const auto& s : SEGMENTS) {
            if (std::string(s.object) != pig) continue;
            for (int f : {s.first, s.last}) {
                clip->gotoAndStop(f);
                auto b = clip->boundsIn(clip.get());
                EXPECT_NEAR(b.x, rest.x, 1) << pig << " frame " << f;
                EXPECT_NEAR(b.y, rest.y, 1) << pig << " frame " << f;
                EXPECT_NEAR(b.width, rest.width, 1) << pig << " frame " << f;
                EXPECT_NEAR(b.height, rest.height, 1) << pig << " frame " << f;
            }
        }
    }
}

TEST(Page1Art, TheTwirlTurnsThroughTheSideViewInsteadOfSqueezingTheFront) {
    // Sniff-Sniff's twirl, frames 58 to 84 of his first segment: where the
    // front view would be narrowest he is drawn from the side, facing one
    // way and then the other, and neither view is ever squeezed thin.
    constexpr int FIRST = 58, LAST = 84;
    constexpr double AT_LEAST = 0.6; // of his width at rest
    auto pig = ClipLoader::load(page1("Page1Scene.clip.json"))->childClip("pig1");
    ASSERT_TRUE(pig);
    auto side = pig->part("side"), body = pig->part("body"), head = pig->part("head");
    ASSERT_TRUE(side && body && head);
    pig->gotoAndStop(1);
    EXPECT_FALSE(side->visible()) << "at rest he faces the reader";
    const double restWidth = pig->boundsIn(pig.get()).width;
    int facingRight = 0, facingLeft = 0;
    for (int f = FIRST; f <= LAST; ++f) {
        pig->gotoAndStop(f);
        // one view at a time, the shadow under both
        EXPECT_NE(side->visible(), body->visible()) << "frame " << f;
        EXPECT_EQ(head->visible(), body->visible()) << "frame " << f;
        EXPECT_TRUE(pig->part("shadow")->visible()) << "frame " << f;
        if (side->visible()) (side->scaleX() > 0 ? facingRight : facingLeft)++;
        const double width = pig->boundsIn(pig.get()).width;
        EXPECT_GE(width, AT_LEAST * restWidth)
            << "frame " << f << (side->visible() ? " (side)" : " (front)") << ": " << width << " px wide, at rest " << restWidth;
    }
    EXPECT_GT(facingRight, 0);
    EXPECT_GT(facingLeft, 0);
    pig->gotoAndStop(LAST);
    EXPECT_FALSE(side->visible()) << "he ends facing the reader";
}
