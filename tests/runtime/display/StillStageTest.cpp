#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/Receiver.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "support/VirtualLoop.h"

using namespace rt;

namespace {

// A stage that sleeps when still, with a box that asks for frames while
// `wanted` frames are left: the frames it sees, and the stage's state.
struct StillScene : Receiver {
    VirtualLoop v;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    std::shared_ptr<FilledRect> box = std::make_shared<FilledRect>(50, 50, Color::rgb(0x336699));
    int wanted = 0;
    std::string seen;

    StillScene() {
        stage->addChild(box);
        stage->setSleepsWhenStill(true);
        stage->startFrames();
    }
    // Frames for the next n ticks; the listener leaves after the last.
    void wantFrames(int n) {
        wanted = n;
        box->addEventListener(DisplayEvent::ENTER_FRAME, this, &StillScene::handler_onEnterFrame);
    }
    void handler_onEnterFrame(Event&) {
        seen += std::to_string(stage->frameCount()) + " ";
        if (--wanted <= 0) box->removeEventListener(DisplayEvent::ENTER_FRAME, this, &StillScene::handler_onEnterFrame);
    }
    // "sleeping" with nothing due, else when the next call is due (ms).
    std::string state() const {
        auto due = v.loop.nextDue();
        if (stage->sleeping() && !due) return "sleeping";
        return due ? "due " + std::to_string(toMs(*due)) : "nothing due";
    }
};

} // namespace

// A still stage has nothing due after its first frame; a timer, a post and
// input that start something wake it on the frame grid (24 a second: frame
// n at n * 1000 / 24 ms), with the frames slept through counted, and it
// sleeps again once the work needs no frames.
TEST(StillStage, SleepsWithNothingDueAndWakesForATimerAPostAndInput) {
    StillScene s;
    s.v.advance(42); // frame 1 at 41.7 ms finds nothing to do
    EXPECT_EQ(s.state(), "sleeping");

    s.v.loop.callLater(ms(1000 - 42), [&] { s.wantFrames(2); }); // a timer at 1000 ms
    EXPECT_EQ(s.state(), "due 1000");
    s.v.advance(1000 - 42);
    EXPECT_EQ(s.state(), "due 1041") << "frame 25 (1041.7 ms) is the next on the grid";
    s.v.advance(42 + 42 + 42);
    EXPECT_EQ(s.seen, "25 26 ") << "frames 2 to 24 were slept through, and counted";
    EXPECT_EQ(s.state(), "sleeping") << "after one more frame in which nothing asked";

    s.seen.clear();
    std::thread worker([&] { s.v.loop.post([&] { s.wantFrames(1); }); });
    worker.join();
    s.v.loop.runTurn(); // the post arrives at 1126 ms
    EXPECT_EQ(s.state(), "due 1166");
    s.v.advance(100);
    EXPECT_EQ(s.seen, "28 ");
    EXPECT_EQ(s.state(), "sleeping");

    s.seen.clear();
    s.box->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { s.wantFrames(1); });
    s.stage->pointerDown(10, 10);
    s.v.loop.runTurn(); // input is handled in a turn of its own
    EXPECT_EQ(s.state(), "due 1250");
    s.v.advance(100);
    EXPECT_EQ(s.seen, "30 ");
    EXPECT_EQ(s.state(), "sleeping");
    EXPECT_EQ(s.stage->frameCount(), 31);
}

// Switched off again, the stage ticks every frame on the same grid.
TEST(StillStage, TicksEveryFrameWhenNotAllowedToSleep) {
    StillScene s;
    s.v.advance(500);
    EXPECT_EQ(s.state(), "sleeping");
    s.stage->setSleepsWhenStill(false);
    EXPECT_EQ(s.state(), "due 541");
    s.v.advance(1000);
    EXPECT_EQ(s.stage->frameCount(), 36);
}

// In a real window the loop blocks in its wait while the screen is still:
// a worker's post, after a bounded real wait, is what ends the run, and the
// still stretch before it took a few turns at most, not a tick per frame.
TEST(StillStage, AWindowBlocksWhileStillUntilAWorkerPosts) {
    NativeApplication::instance().resetForTests();
    SdlBackend window(160, 100, "still");
    if (!window.ok()) GTEST_SKIP() << "no window on this machine: " << window.error();
    int turns = 0;
    window.loop().addUpdateHook([&] { ++turns; });
    auto poster = window.loop().poster();
    std::atomic<bool> sent{false};
    std::thread worker([poster, &sent] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sent = true;
        poster->post([] { NativeApplication::instance().exit(0); });
    });
    const int code = window.run({});
    const bool endedByThePost = sent;
    worker.join();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(endedByThePost) << "the run ended before the worker posted";
    EXPECT_LT(turns, 8) << "400 ms of still screen woke the loop " << turns << " times (24 frames a second would be ~10)";
    NativeApplication::instance().resetForTests();
}
