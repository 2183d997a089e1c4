// Scripted checks on a small scene: steps by name and by position, drags,
// keys, screenshots along the way, the tree, and broken steps that fail.
#include <gtest/gtest.h>
#include "runtime/backend/InputScript.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/TimelineClip.h"
#include "runtime/io/JsonText.h"

using namespace rt;

namespace {

// A refused text is reported but does not end the test, because a function that returns a value
// cannot use ASSERT.
std::vector<InputScript::Step> steps(const std::string& text) {
    std::vector<InputScript::Step> out;
    EXPECT_TRUE(InputScript::parseSteps(text, out)) << text;
    return out;
}

// Two boxes named "box" (the right one on top, so it is the one tapped by
// name), a hidden "ghost" over everything, and a clip.
struct Scene {
    HeadlessBackend backend{200, 100};
    std::shared_ptr<FilledRect> left = std::make_shared<FilledRect>(20, 20, Color{});
    std::shared_ptr<FilledRect> right = std::make_shared<FilledRect>(20, 20, Color{});
    std::shared_ptr<FilledRect> ghost = std::make_shared<FilledRect>(200, 100, Color{});
    std::shared_ptr<TimelineClip> clip = std::make_shared<TimelineClip>(10, 10, 5);
    Scene() {
        left->setName("box");
        right->setName("box");
        right->setPosition(100, 40);
        ghost->setName("ghost");
        ghost->setVisible(false);
        clip->setName("clip");
        // The order matters twice: later children lie on top, and the tree test reads them by
        // index, with left at 0, right at 1, clip at 2 and ghost at 3.
        backend.stage().addChild(left);
        backend.stage().addChild(right);
        backend.stage().addChild(clip);
        backend.stage().addChild(ghost);
    }
};

} // namespace

TEST(InputScript, ParsesStepsAndRefusesWhatIsNotOfTheForm) {
    // Commas separate both steps and coordinates, so the eleven pieces between commas must come
    // out as seven steps.
    auto s = steps("2:tap@btnNext,3:tap@10.5,20,4:press@1,2,5:move@3,4,6:release@5,6,7:key@F11,8:back");
    ASSERT_EQ(s.size(), 7u);
    EXPECT_TRUE(s[0].byName);
    EXPECT_EQ(s[0].name, "btnNext");
    // std::to_string writes six decimals, hence 10.500000.
    EXPECT_EQ(s[1].kind + " " + std::to_string(s[1].x) + " " + std::to_string(s[1].y), "tap 10.500000 20.000000");
    EXPECT_EQ(s[5].kind + " " + s[5].name, "key F11");
    std::vector<InputScript::Step> resize;
    ASSERT_TRUE(InputScript::parseSteps("9:resize@800x600", resize));
    EXPECT_EQ(resize[0].kind + " " + std::to_string(resize[0].x) + " " + std::to_string(resize[0].y),
              "resize 800.000000 600.000000");
    // Each text breaks the form in its own way: no frame, a negative one, a name where a position
    // is needed, a trailing comma, a number that is not finite. For resize, 63 is too small, 8193
    // too large, and only whole sizes joined by an x are taken.
    for (const char* bad : {"", "1:", "x:tap@a", "-1:back", "1:tap@", "1:press@name", "1:tap@1,", "1:key@F12",
                            "1:jump", "1:tap@a,2:", "1:move@nan,1", "1:resize@800", "1:resize@800.5x600",
                            "1:resize@63x600", "1:resize@800x8193", "1:resize@800,600"}) {
        std::vector<InputScript::Step> out;
        EXPECT_FALSE(InputScript::parseSteps(bad, out)) << bad;
    }
    EXPECT_EQ(InputScript::parseShot("12:a.png")->path, "a.png");
    EXPECT_FALSE(InputScript::parseShot("12:"));
    EXPECT_FALSE(InputScript::parseShot("a.png"));
}

TEST(InputScript, TapsByNameDragsAndKeysReachTheirObjects) {
    // The application object is shared by the whole process, so state from an earlier test is
    // cleared first.
    NativeApplication::instance().resetForTests();
    Scene scene;
    EventRecorder onLeft, onRight, onStage;
    onLeft.listen(*scene.left, MouseEvent::CLICK);
    onRight.listen(*scene.right, {MouseEvent::CLICK, MouseEvent::MOUSE_DOWN});
    onStage.listen(scene.backend.stage(), {MouseEvent::STAGE_MOUSE_MOVE, MouseEvent::STAGE_MOUSE_UP, KeyboardEvent::KEY_DOWN});
    // The press at 110,50 is inside the right box, which covers 100 to 120 by 40 to 60; the
    // release at 150,60 is outside it.
    InputScript script(scene.backend.stage(), steps("2:tap@box,3:press@110,50,4:move@150,60,5:release@150,60,6:key@Right"), {},
                       nullptr);
    // The script acts as the stage's frames go by, so six frames are needed to reach the key step.
    scene.backend.advanceFrames(6);
    script.finish();
    EXPECT_FALSE(script.failed());
    EXPECT_TRUE(onLeft.lines().empty()) << "the top-most of the two";
    // The tap gives the first two events and the press the third. Since the release misses the
    // box, no second click follows.
    EXPECT_EQ(onRight.types(), (std::vector<std::string>{"mouseDown", "click", "mouseDown"}));
    // The first mouse up belongs to the tap; the move and the second one come from the drag.
    EXPECT_EQ(onStage.types(), (std::vector<std::string>{"stageMouseUp", "stageMouseMove", "stageMouseUp", "keyDown"}));
    EXPECT_EQ(onStage.lines().back(), "keyDown 39");
}

// As on the desktop: a minimised window sends the app to the background, a
// lost keyboard focus does not.
TEST(InputScript, MinimizeAndRestoreDeactivateAndActivateAndBlurChangesNothing) {
    NativeApplication::instance().resetForTests();
    Scene scene;
    EventRecorder onApp;
    onApp.listen(NativeApplication::instance(), {NativeApplication::ACTIVATE, NativeApplication::DEACTIVATE});
    // Blur and focus alone must give nothing, and neither must the blur while minimised, so only
    // frames 4 and 6 leave an event.
    InputScript script(scene.backend.stage(), steps("2:blur,3:focus,4:minimize,5:blur,6:restore"), {}, nullptr);
    scene.backend.advanceFrames(6);
    script.finish();
    EXPECT_FALSE(script.failed());
    EXPECT_EQ(onApp.types(), (std::vector<std::string>{"deactivate", "activate"}));
    // Leaves the shared application as the next test expects it.
    NativeApplication::instance().resetForTests();
}

TEST(InputScript, ANameThatShowsNothingAndAFrameThatNeverCameFail) {
    Scene scene;
    testing::internal::CaptureStderr();
    // The three failures differ: ghost exists but is hidden, nobody does not exist, and frame 50
    // lies beyond the four that are run.
    InputScript script(scene.backend.stage(), steps("2:tap@ghost,3:tap@nobody,50:tap@box"), {}, nullptr);
    scene.backend.advanceFrames(4);
    // Steps whose frame never came can only be reported once the run is over, so this must come
    // before the captured text is read.
    script.finish();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(script.failed());
    EXPECT_NE(said.find("frame 2: tap@ghost: no visible display object is named \"ghost\""), std::string::npos) << said;
    EXPECT_NE(said.find("frame 3: tap@nobody"), std::string::npos);
    EXPECT_NE(said.find("frame 50: tap@box: not run: the run ended at frame 4"), std::string::npos);
}

TEST(InputScript, ScreenshotsComeAtTheirFramesAfterTheSteps) {
    Scene scene;
    std::vector<std::string> taken;
    long long clickedAt = -1;
    // Stays at -1 until the click, which lets the screenshot callback tell whether the tap of the
    // same frame came first.
    scene.right->addEventListener(MouseEvent::CLICK, [&](Event&) { clickedAt = scene.backend.stage().frameCount(); });
    // The shots are listed out of order on purpose: frame 1 must still be taken before frame 3,
    // and frame 9 is never reached.
    InputScript script(scene.backend.stage(), steps("3:tap@box"), {{3, "three.png"}, {1, "one.png"}, {9, "late.png"}},
                       [&](const std::string& path) {
                           taken.push_back(path + "@" + std::to_string(scene.backend.stage().frameCount()) +
                                           (clickedAt >= 0 ? " after the tap" : ""));
                           // Returning false stands for a file that could not be written, which
                           // must fail the script although the callback did run.
                           return path != "three.png";
                       });
    testing::internal::CaptureStderr();
    scene.backend.advanceFrames(4);
    script.finish();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(taken, (std::vector<std::string>{"one.png@1", "three.png@3 after the tap"}));
    EXPECT_TRUE(script.failed());
    EXPECT_NE(said.find("frame 3: screenshot three.png: cannot be written"), std::string::npos) << said;
    EXPECT_NE(said.find("frame 9: screenshot late.png: not taken"), std::string::npos) << said;
}

TEST(InputScript, TheTreeListsNamesClassesBoundsAndClipState) {
    Scene scene;
    // Stopping on frame 3 is what the tree shows below as frame 3 and playing false.
    scene.clip->gotoAndStop(3);
    scene.clip->setPosition(30, 40);
    auto tree = JsonText::parse(DisplayTreeWriter::write(scene.backend.stage()));
    ASSERT_TRUE(tree);
    const auto& children = (*tree)["children"];
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[1]["name"], "box");
    EXPECT_EQ(children[1]["class"], "rt::FilledRect");
    // Position first, then size: the box at 100,40 measures 20 by 20.
    EXPECT_EQ(children[1]["bounds"], nlohmann::json::parse("[100, 40, 20, 20]"));
    EXPECT_EQ(children[2]["frame"], 3);
    EXPECT_EQ(children[2]["totalFrames"], 5);
    EXPECT_EQ(children[2]["playing"], false);
    EXPECT_EQ(children[3]["visible"], false);
    // The frame entries belong to clips; a plain rectangle has none.
    EXPECT_FALSE(children[1].contains("frame"));
}

TEST(InputScript, AResizeStepChangesTheWindowThroughItsOwnerAndFailsWithoutOne) {
    Scene scene;
    InputScript script(scene.backend.stage(), steps("2:resize@640x480,3:resize@1000x300"), {}, nullptr);
    // The script does not resize the window itself but calls this function, which therefore has to
    // be set before frame 2.
    script.setWindowResize([&](int w, int h) { scene.backend.resizeWindow(w, h); });
    scene.backend.advanceFrames(2);
    EXPECT_EQ(scene.backend.viewport().windowWidth(), 640);
    scene.backend.advanceFrames(1);
    EXPECT_EQ(scene.backend.viewport().windowHeight(), 300);
    // 1000 by 300 would allow a factor of 5 across but only 3 down for the 200 by 100 stage; the
    // smaller one wins.
    EXPECT_EQ(scene.backend.viewport().scale(), 3) << "the stage keeps its size, shown scaled";
    EXPECT_FALSE(script.failed());

    // Three frames have passed on this stage, so the step is set for the fourth, the next to run.
    InputScript unowned(scene.backend.stage(), steps("4:resize@640x480"), {}, nullptr);
    testing::internal::CaptureStderr();
    // This failure is written during the frame itself, so no finish() is needed to see it.
    scene.backend.advanceFrames(1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("frame 4: resize@640x480: this window cannot be resized"),
              std::string::npos);
    EXPECT_TRUE(unowned.failed());
}
