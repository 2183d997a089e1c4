/*
 * Loads clip descriptions from fixture files and inline text, then checks the built display
 * objects and the problems reported for faulty input. ClipDocument parses and collects problems
 * with their line numbers, and ClipLoader turns a clip file into a display tree. Faults fall into
 * two groups: those that still leave a document buildable, and fatal ones that do not. Loading a
 * faulty or absent file still yields a clip object that callers can use.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>
#include "runtime/core/Log.h"
#include "runtime/display/ClipDocument.h"
#include "runtime/display/ClipLoader.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"

using namespace rt;

namespace {

// The path comes from where this source was compiled, so the tests do not depend on the working
// directory but do need the source tree in place.
std::string fixture(const std::string& name) {
    // The fixtures lie beside this file's folder: tests/fixtures/clips.
    return (std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "fixtures" / "clips" / name)
        .string();
}

} // namespace

TEST(ClipLoader, BuildsTheSampleAtBothScales) {
    // The load scale multiplies lengths and positions, including those in nested clips, while
    // frame numbers stay the same.
    for (double scale : {1.0, 2.0}) {
        auto clip = ClipLoader::load(fixture("sample.clip.json"), scale);
        EXPECT_EQ(clip->name(), "Sample");
        EXPECT_EQ(clip->totalFrames(), 24);
        EXPECT_EQ(clip->nominalWidth(), 320 * scale);
        EXPECT_EQ(clip->width(), 320 * scale);
        EXPECT_EQ(clip->stopFrames(), std::vector<int>{24});
        auto ball = clip->part("ball");
        ASSERT_TRUE(ball);
        EXPECT_EQ(ball->x(), 30 * scale);
        EXPECT_EQ(ball->pivotY(), 40 * scale);
        EXPECT_DOUBLE_EQ(ball->contentBounds().width, 40 * scale);
        clip->gotoAndStop(12);
        EXPECT_EQ(ball->x(), 150 * scale);
        // The track swaps the squashed ball in for three frames.
        auto shown = [&] { return std::dynamic_pointer_cast<Picture>(ball)->source(); };
        // Sources are compared by pointer, so returning to frame 16 must bring back the very same
        // source object and not an equal copy.
        const PictureSourcePtr round = shown();
        ASSERT_TRUE(round);
        clip->gotoAndStop(14);
        EXPECT_NE(shown(), round);
        EXPECT_TRUE(shown());
        clip->gotoAndStop(16);
        EXPECT_EQ(shown(), round);
        auto mill = clip->childClip("mill");
        ASSERT_TRUE(mill);
        EXPECT_EQ(mill->totalFrames(), 8);
        EXPECT_EQ(mill->part("blade")->x(), 60 * scale);
        // The width is set through scaleX relative to the nominal width: 160 * scale over 320 *
        // scale is 0.5 at either load scale.
        clip->setWidth(160 * scale);
        EXPECT_DOUBLE_EQ(clip->scaleX(), 0.5);
    }
}

TEST(ClipLoader, TapsHitWhatIsDrawn) {
    auto stage = std::make_shared<Stage>(400, 300);
    auto clip = ClipLoader::load(fixture("sample.clip.json"), 1);
    stage->addChild(clip);
    auto ball = clip->part("ball"); // a circle of radius 19 about (30, 40) on frame 1
    EXPECT_EQ(stage->objectAt(30, 40), ball);
    // The circle's top edge is at y 21, so this tap at y 19 misses the drawing by 2 px.
    EXPECT_EQ(stage->objectAt(30, 40 - 19 - 2), ball) << "within the tap tolerance";
    // The offset from the centre is 18 in both directions, a distance of about 25.5. That is 6.5
    // px past the edge and beyond the tolerance.
    EXPECT_EQ(stage->objectAt(12, 22), clip->part("sky")) << "the box corner is not drawn";
    EXPECT_EQ(stage->objectAt(350, 250), stage) << "outside the clip";
}

TEST(ClipDocument, ReportsEveryFaultWithItsLine) {
    ClipDocument doc = ClipDocument::load(fixture("broken.clip.json"));
    doc.checkFiles();
    struct Expected {
        int line;
        const char* fragment;
    };
    const std::vector<Expected> expected = {
        {6, "stop frame 11 is outside"},         {7, "unknown field \"colour\""},
        {8, "missing picture file \"no_such_picture.svg\""}, {12, "missing picture \"nothing\""},
        {17, "keyframe must be a whole frame number"}, {18, "keyframe 12 is outside"},
        {18, "unknown field \"wobble\""},
    };
    for (const auto& e : expected) {
        bool found = false;
        for (const auto& p : doc.problems()) found |= p.line == e.line && p.reason.find(e.fragment) != std::string::npos;
        EXPECT_TRUE(found) << "line " << e.line << ": " << e.fragment;
    }
    // The loop proves that each expected problem is present; the equal count proves that nothing
    // else was reported.
    EXPECT_EQ(doc.problems().size(), expected.size());
    EXPECT_TRUE(doc.buildable());
}

TEST(ClipDocument, FatalFaultsTable) {
    struct Case {
        const char* text;
        int line;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"{\n  \"format\": \"tandrel-clip/1\",\n  \"size\": [1, 2],\n  \"frames\": 3,\n}", 5, "not JSON"},
        {"{ \"format\": \"other/2\", \"size\": [1, 1], \"frames\": 1 }", 1, "\"format\" must be"},
        {"{ \"format\": \"tandrel-clip/1\",\n \"frames\": 1 }", 1, "missing \"size\""},
        {"{ \"format\": \"tandrel-clip/1\", \"size\": [1, 1],\n \"frames\": 0 }", 2, "\"frames\" must be"},
        {"[1, 2]", 1, "not a JSON object"},
        {"{ \"format\": \"tandrel-clip/1\",\n \"size\": [-nan, 1], \"frames\": 1 }", 2, "not JSON"},
        {"{ \"format\": \"tandrel-clip/1\", \"size\": [0x10, 1], \"frames\": 1 }", 1, "not JSON"},
        {"{ \"format\": \"tandrel-clip/1\", \"size\": [1e999, 1], \"frames\": 1 }", 1, "not JSON"},
        {"{ \"format\": \"tandrel-clip/1\", \"name\": \"\\ud800\\u0041\" }", 1, "not JSON"},
    };
    for (const auto& c : cases) {
        ClipDocument doc = ClipDocument::parse(c.text, "x.clip.json");
        EXPECT_FALSE(doc.buildable()) << c.text;
        // Must stop the test when the list is empty, since the failure message below reads its
        // first entry.
        ASSERT_FALSE(doc.problems().empty()) << c.text;
        bool found = false;
        for (const auto& p : doc.problems()) found |= p.line == c.line && p.reason.find(c.fragment) != std::string::npos;
        EXPECT_TRUE(found) << c.text << " -> " << doc.problems()[0].line << ": " << doc.problems()[0].reason;
    }
}

TEST(ClipLoader, LoadsWhatItCanAndLogsOnce) {
    // The log is shared by the whole process, so lines left by earlier tests would upset the count
    // below.
    Log::instance().clear();
    auto broken = ClipLoader::load(fixture("broken.clip.json"));
    auto again = ClipLoader::load(fixture("broken.clip.json"));
    ASSERT_TRUE(broken->part("ball"));
    EXPECT_TRUE(broken->part("ghost")->contentBounds().empty()) << "a missing picture draws nothing";
    int colour = 0;
    // Each line that mentions the field adds one. The file was loaded twice, so a total of 1 shows
    // that the repeat was not logged again.
    for (const auto& line : Log::instance().lines()) colour += line.find("colour") != std::string::npos;
    EXPECT_EQ(colour, 1);
    // An unreadable file gives an empty clip, not a null pointer, which lets the caller use the
    // result unchecked.
    auto missing = ClipLoader::load(fixture("no_such.clip.json"));
    EXPECT_EQ(missing->numChildren(), 0);
    EXPECT_TRUE(Log::instance().contains("cannot read the file"));
}
