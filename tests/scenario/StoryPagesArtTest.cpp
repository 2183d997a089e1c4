// The packaged clips of pages 2 to 5 as their scripts and taps use them:
// every object waits on frame 1, every segment plays to its last frame and
// stops there, and page 5's brothers and houses are framed so that a brother
// dragged by his frame and dropped on his house's frame lands in it.
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include "runtime/core/Log.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

std::string clipsOf(int page, const std::string& name) {
    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return (root / "assets" / "images" / "clips" / ("page" + std::to_string(page)) / name).string();
}

struct Segment {
    int page;
    const char* object;
    int first, last;
};

// The segments of the pages' command lists and taps.
const Segment SEGMENTS[] = {
    {2, "house", 1, 138}, {2, "house", 139, 151}, {2, "pig1", 1, 115}, {2, "pig1", 116, 162},
    {2, "ball", 1, 38},   {2, "chuchelo", 1, 60},
    {3, "pig1", 1, 50},   {3, "pig1", 51, 147},   {3, "pig2", 1, 148},  {3, "owl", 1, 63},
    {3, "house", 1, 78},
    {4, "pig", 1, 94},    {4, "pig", 95, 104},    {4, "pig", 105, 122}, {4, "telega", 1, 40},
    {4, "house", 1, 214}, {4, "postbox", 1, 64},
    {5, "wolf", 1, 54},   {5, "pig1", 1, 61},     {5, "pig1", 62, 69},  {5, "pig1", 70, 92},
    {5, "pig1", 93, 139}, {5, "pig2", 1, 61},     {5, "pig2", 62, 69},  {5, "pig2", 71, 97},
    {5, "pig2", 98, 144}, {5, "pig3", 1, 61},     {5, "pig3", 62, 69},  {5, "pig3", 70, 93},
    {5, "pig3", 94, 140}, {5, "house_soloma", 1, 13}, {5, "house_wood", 1, 13}, {5, "house_brick", 1, 13},
};

std::shared_ptr<TimelineClip> sceneOf(int page, double scale = 1) {
    return ClipLoader::load(clipsOf(page, "Page" + std::to_string(page) + "Scene.clip.json"), scale);
}

bool inside(const Bounds& inner, const Bounds& outer, double slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

} // namespace

TEST(StoryPagesArt, ScenesAndBackgroundsLoadCleanlyAtBothScales) {
    for (int page = 2; page <= 5; ++page) {
        for (double scale : {1.0, 2.0}) {
            Log::instance().clear();
            auto bg = ClipLoader::load(clipsOf(page, "Page" + std::to_string(page) + "BG.clip.json"), scale);
            auto scene = sceneOf(page, scale);
            EXPECT_TRUE(Log::instance().lines().empty()) << "page " << page << ": " << Log::instance().lines().front();
            EXPECT_EQ(scene->nominalWidth(), 1280 * scale);
            EXPECT_GT(bg->nominalWidth(), scene->nominalWidth());
            EXPECT_GT(bg->nominalHeight(), scene->nominalHeight());
        }
    }
}

TEST(StoryPagesArt, ObjectsWaitOnFrameOneAndEverySegmentStopsAtItsLastFrame) {
    for (int page = 2; page <= 5; ++page) {
        auto stage = std::make_shared<Stage>(1280, 800);
        auto scene = sceneOf(page);
        stage->addChild(scene);
        for (int i = 0; i < 20; ++i) stage->frameTick();
        for (const auto& s : SEGMENTS) {
            if (s.page != page) continue;
            auto clip = scene->childClip(s.object);
            ASSERT_TRUE(clip) << "page " << page << " has no " << s.object;
            EXPECT_EQ(clip->currentFrame(), 1) << s.object << " must wait on frame 1";
        }
        for (const auto& s : SEGMENTS) {
            if (s.page != page) continue;
            auto clip = scene->childClip(s.object);
            clip->gotoAndPlay(s.first);
            for (int f = s.first; f <= s.last; ++f) stage->frameTick();
            for (int i = 0; i < 6; ++i) stage->frameTick();
            EXPECT_EQ(clip->currentFrame(), s.last) << "page " << page << " " << s.object << " " << s.first << "-" << s.last;
            EXPECT_FALSE(clip->isPlaying()) << s.object;
        }
    }
}

TEST(StoryPagesArt, Page5BrothersAreFramedTightAndRunIntoTheirOwnHouses) {
    auto scene = sceneOf(5);
    const struct { const char* pig; const char* house; int inside; } HOMES[] = {
        {"pig1", "house_soloma", 88}, {"pig2", "house_wood", 93}, {"pig3", "house_brick", 89}};
    for (const auto& h : HOMES) {
        auto pig = scene->childClip(h.pig);
        auto house = scene->childClip(h.house);
        ASSERT_TRUE(pig && house);
        // The page drags a brother by his frame and drops him by his house's
        // frame: both placed by their frame's top left corner, drawn within it.
        const Bounds pigFrame{pig->x(), pig->y(), pig->width(), pig->height()};
        const Bounds houseFrame{house->x(), house->y(), house->width(), house->height()};
        pig->gotoAndStop(1);
        house->gotoAndStop(13);
        EXPECT_TRUE(inside(pig->boundsIn(scene.get()), pigFrame, 1)) << h.pig;
        EXPECT_TRUE(inside(house->boundsIn(scene.get()), houseFrame, 1)) << h.house;
        // Near the end of his run he is at his own door, in front of his house.
        pig->gotoAndStop(h.inside);
        const Bounds b = pig->boundsIn(scene.get());
        const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
        EXPECT_GT(cx, houseFrame.x) << h.pig;
        EXPECT_LT(cx, houseFrame.x + houseFrame.width) << h.pig;
        EXPECT_GT(cy, houseFrame.y) << h.pig;
        EXPECT_LT(cy, houseFrame.y + houseFrame.height) << h.pig;
    }
}
