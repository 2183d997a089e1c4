// The monkey on a small scene: a home with a door to a room that has a way
// back; the same seed makes the same run, and a room with no way back, a
// handler that throws and an app that ends itself each fail the run with
// the seed, the screen and the last steps.
#include <gtest/gtest.h>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/headless/Monkey.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"

using namespace rt;

namespace {

// Apart from the missing way back, each fault strikes inside the door's click handler, so nothing
// goes wrong until the door is tapped.
enum class Fault { NONE, NO_WAY_BACK, THROWS, ENDS_THE_APP, ABORTS, CRASHES };

// Home shows "mark"; a tap on "door" opens a room over everything, whose
// "back" closes it again, unless the fault takes the way back away.
struct Scene {
    HeadlessBackend backend{200, 100};
    std::shared_ptr<FilledRect> mark = std::make_shared<FilledRect>(40, 40, Color{});
    std::shared_ptr<FilledRect> door = std::make_shared<FilledRect>(40, 40, Color{});
    std::shared_ptr<FilledRect> room = std::make_shared<FilledRect>(200, 100, Color{});
    std::shared_ptr<FilledRect> back = std::make_shared<FilledRect>(30, 30, Color{});

    // The handlers and the guide capture this, so a scene has to stay where it was built and
    // outlive the monkey that uses it.
    explicit Scene(Fault fault) {
        NativeApplication::instance().resetForTests();
        mark->setName("mark");
        // An empty handler: a click on the mark is listened for but leaves the screen as it is.
        mark->addEventListener(MouseEvent::CLICK, [](Event&) {});
        door->setName("door");
        door->setPosition(120, 40);
        door->addEventListener(MouseEvent::CLICK, [this, fault](Event&) {
            if (fault == Fault::THROWS) throw std::runtime_error("the door is stuck");
            // Unlike the throw and the abort, quitting the loop does not leave the handler, so the
            // room still opens afterwards.
            if (fault == Fault::ENDS_THE_APP) backend.loop().quit();
            if (fault == Fault::ABORTS) std::abort();
            if (fault == Fault::CRASHES) std::raise(SIGSEGV);
            room->setVisible(true);
        });
        room->setName("room");
        room->setVisible(false);
        room->addEventListener(MouseEvent::MOUSE_DOWN, [](Event&) {});
        back->setName("back");
        back->setPosition(160, 60);
        back->setVisible(fault != Fault::NO_WAY_BACK);
        back->addEventListener(MouseEvent::CLICK, [this](Event&) { room->setVisible(false); });
        auto& stage = backend.stage();
        // Later children lie on top. The room therefore covers the mark and the door, and back
        // must come after the room or the room would cover it too.
        stage.addChild(mark);
        stage.addChild(door);
        stage.addChild(room);
        stage.addChild(back);
        // The way back shows only with the room.
        stage.addEventListener(DisplayEvent::ENTER_FRAME, [this, fault](Event&) {
            // Worked out anew on each frame. The constructor may leave back visible while the room
            // is still closed, and the first frame hides it. After a tap on back the room goes at
            // once and back follows on the next frame.
            back->setVisible(room->visible() && fault != Fault::NO_WAY_BACK);
        });
    }

    Monkey::Guide guide() {
        Monkey::Guide g;
        g.homeMarks = {"mark"};
        g.waysHome = {"back"};
        // The same name is both a way home and a rare tap.
        g.rareTaps = {"back"};
        g.screen = [this] { return room->visible() ? std::string("room") : std::string("home"); };
        return g;
    }
};

struct MonkeyRun {
    int code = 0;
    Monkey::Figures figures;
    std::string out, err;
};

// Builds a new scene for each run, so two runs share nothing but the seed they are given. The
// recorder is optional, belongs to the caller and can be read after the scene is gone.
MonkeyRun runMonkey(Fault fault, long long inputs, std::uint64_t seed, EventRecorder* keys = nullptr) {
    Scene scene(fault);
    if (keys) {
        keys->listen(scene.backend.stage(), {KeyboardEvent::KEY_DOWN, MouseEvent::STAGE_MOUSE_MOVE});
        // The application object outlives the scene and is reset by the scene's constructor, so
        // the recorder joins only after the scene is built.
        keys->listen(NativeApplication::instance(), {NativeApplication::DEACTIVATE, NativeApplication::ACTIVATE});
    }
    Monkey monkey(scene.backend, scene.guide(), inputs, seed);
    monkey.setReplayCommand("tandrel --headless");
    // Google Test allows one capture per stream at a time, so both must be collected again before
    // the next run starts.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    MonkeyRun run;
    run.code = monkey.run();
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    run.figures = monkey.figures();
    return run;
}

} // namespace

TEST(Monkey, GoesEverywhereComesHomeAndASeedMakesTheSameRun) {
    EventRecorder seen;
    const MonkeyRun first = runMonkey(Fault::NONE, 300, 7, &seen);
    ASSERT_EQ(first.code, 0) << first.err;
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(first.figures.inputs, 300);
    EXPECT_EQ(first.figures.checks, 2) << "after 250 inputs and after the last";
    EXPECT_GT(first.figures.screens.count("room"), 0u) << first.out;
    EXPECT_GT(first.figures.drawn, 0);
    // With 300 inputs the bound is 90 seconds of virtual time, an average of more than 0.3 seconds
    // per input.
    EXPECT_GT(first.figures.virtualSeconds, 300 * 0.3) << "inputs come a few frames to seconds apart";
    EXPECT_NE(first.out.find("monkey: seed 7, 300 inputs"), std::string::npos) << first.out;
    EXPECT_GT(seen.count(KeyboardEvent::KEY_DOWN), 0u);
    EXPECT_GT(seen.count(MouseEvent::STAGE_MOUSE_MOVE), 0u) << "drags and swipes";
    EXPECT_GT(seen.count(NativeApplication::DEACTIVATE), 0u);
    for (const auto& line : seen.lines()) EXPECT_NE(line, "keyDown " + std::to_string(KeyboardEvent::BACK)) << "Back ends the app";

    // No recorder this time, and the frames, the check taps and the screens must still agree with
    // the first run.
    const MonkeyRun again = runMonkey(Fault::NONE, 300, 7);
    EXPECT_EQ(again.figures.frames, first.figures.frames);
    EXPECT_EQ(again.figures.checkTaps, first.figures.checkTaps);
    EXPECT_EQ(again.figures.screens, first.figures.screens);
    // Seed 8 has to give another frame count, otherwise the equalities above would hold even if
    // the seed were ignored.
    EXPECT_NE(runMonkey(Fault::NONE, 300, 8).figures.frames, first.figures.frames);
}

TEST(Monkey, AFaultFailsTheRunWithTheSeedTheScreenAndTheLastSteps) {
    struct Case {
        Fault fault;
        const char* said;
        const char* lastHit; // what the last tap hit, as the steps name it
    };
    // With no way back the open room covers the stage, so the last tap lands on the room. The
    // other two faults happen during the click on the door, so the door is the last thing hit.
    for (const Case& c : {Case{Fault::NO_WAY_BACK, "no way back home within 20 s of virtual time from this screen:", "(room)"},
                          Case{Fault::THROWS, "an uncaught exception: the door is stuck", "(door)"},
                          Case{Fault::ENDS_THE_APP, "the app ended itself", "(door)"}}) {
        // Forty inputs with seed 3 must be enough to reach the door in each case; changing either
        // number may mean the fault never happens.
        const MonkeyRun run = runMonkey(c.fault, 40, 3);
        EXPECT_EQ(run.code, InputScript::FAILED_EXIT_CODE) << c.said;
        EXPECT_NE(run.err.find(std::string("tandrel: monkey: seed 3, input ")), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.lastHit), std::string::npos) << "the steps and what they hit: " << run.err;
        // The command given to setReplayCommand comes back here with the monkey's own option
        // added.
        EXPECT_NE(run.err.find("the same run again: tandrel --headless --monkey "), std::string::npos) << run.err;
        if (c.fault == Fault::NO_WAY_BACK) {
            EXPECT_NE(run.err.find("on room"), std::string::npos) << run.err;
            EXPECT_NE(run.err.find("  room rt::FilledRect 0,0 200x100"), std::string::npos) << "the screen's top objects: " << run.err;
        }
    }
}

TEST(MonkeyDeathTest, ACrashEndsTheProcessWithTheLastSteps) {
    // In this style the child process runs the test program afresh up to the death statement
    // instead of carrying on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (Fault fault : {Fault::ABORTS, Fault::CRASHES}) {
        // Standard error as it is: the report is written straight to it.
        auto crash = [fault] {
            // The scene is made inside the statement that dies, so the fault and everything
            // leading to it happen in the child process.
            Scene scene(fault);
            Monkey(scene.backend, scene.guide(), 40, 3).run();
        };
        // The pattern allows any number of earlier step lines, but requires a tap that hit the
        // door after them. The steps thus run from oldest to newest, and the abort and the
        // segmentation fault must give the same report.
        EXPECT_DEATH(crash(),
                     "tandrel: monkey: seed 3: the process ended in a fault; the last steps:\n"
                     "(tandrel: monkey:   input [0-9]+, frame [0-9]+: [^\n]*\n)*"
                     "tandrel: monkey:   input [0-9]+, frame [0-9]+: tap@[0-9]+,[0-9]+  \\(door\\)");
    }
}
