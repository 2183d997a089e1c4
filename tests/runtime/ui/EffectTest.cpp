/*
 * Plays effects, tweens and plain animations on a virtual clock, checking values partway, exact
 * values at the end, and end callbacks that come once. Tests that play something create their
 * VirtualLoop first, and time passes only in advance(), so the results do not depend on the
 * machine's speed. The easing functions are checked directly, without a clock.
 */
#include <gtest/gtest.h>
#include <memory>
#include "runtime/display/FilledRect.h"
#include "runtime/ui/Animation.h"
#include "runtime/ui/EffectEvent.h"
#include "runtime/ui/Fade.h"
#include "runtime/ui/Rotate3D.h"
#include "runtime/ui/Tween.h"
#include "support/VirtualLoop.h"

using namespace rt;

TEST(Effects, FadeReachesItsEndExactlyAndCallsBackOnce) {
    VirtualLoop v;
    auto box = std::make_shared<FilledRect>(10, 10, Color::rgb(0));
    box->setAlpha(0.8);
    Fade fade;
    fade.setAlphaTo(0.1);
    fade.setDuration(1.3);
    fade.setTarget(box);
    int ends = 0, events = 0;
    fade.setOnEnd([&] { ++ends; });
    fade.addEventListener(EffectEvent::EFFECT_END, [&](Event&) { ++events; });
    fade.play();
    EXPECT_EQ(box->alpha(), 0.8) << "starts from the current alpha";
    // Half of 1.3 s, and exactly 39 steps of 1/60 s: halfway from 0.8 to 0.1 is 0.45.
    v.advance(650);
    EXPECT_NEAR(box->alpha(), 0.45, 1e-3) << "steps of 1/60 s";
    // Stops at 1299 ms, one short of the end, to show that the callback does not come early.
    v.advance(649);
    EXPECT_EQ(ends, 0);
    v.advance(1);
    EXPECT_EQ(box->alpha(), 0.1);
    v.advance(5000);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(fade.isPlaying());
}

TEST(Effects, Rotate3DTurnsAboutTheCentreAndEndsFlat) {
    VirtualLoop v;
    auto box = std::make_shared<FilledRect>(100, 40, Color::rgb(0));
    box->setPosition(50, 10);
    auto turn = std::make_shared<Rotate3D>();
    turn->setTarget(box);
    turn->setAngleYTo(360);
    turn->setDuration(2);
    int ends = 0;
    turn->setOnEnd([&] { ++ends; });
    turn->play();
    // Here t is the fraction of the turn, not seconds. The width scales by cos(360° * t) about the
    // centre at x = 50 + 100 / 2 = 100, so x is 100 - 50 * scaleX. At t = 0.5 the scale is -1 and
    // x is 150: the box is mirrored and reaches back to 50.
    struct Row {
        double t, scaleX, x;
    };
    // update(t) is pure: the state at t whatever the clock says.
    for (const Row& r : {Row{0.25, 0, 100}, Row{0.5, -1, 150}, Row{0.125, std::sqrt(0.5), 100 - 50 * std::sqrt(0.5)},
                         Row{1, 1, 50}}) {
        turn->update(r.t);
        EXPECT_NEAR(box->scaleX(), r.scaleX, 1e-12) << r.t;
        EXPECT_NEAR(box->x(), r.x, 1e-9) << r.t;
    }
    v.advance(2000);
    EXPECT_EQ(box->scaleX(), 1);
    EXPECT_EQ(box->x(), 50);
    EXPECT_EQ(turn->angleY(), 360);
    // The update(1) made by hand above must not count as an end.
    EXPECT_EQ(ends, 1);
}

TEST(Effects, TweenMovesWithEasingAndCompletesOnce) {
    VirtualLoop v;
    auto box = std::make_shared<FilledRect>(10, 10, Color::rgb(0));
    box->setPosition(0, 100);
    int done = 0;
    // Only a weak pointer is kept, so nothing in this test keeps the tween alive while it runs.
    std::weak_ptr<Tween> weak = Tween::to(box, 0.5, {.x = 200, .alpha = 0.0}, &Easing::quadOut, [&] { ++done; });
    EXPECT_FALSE(weak.expired()) << "a running tween keeps itself";
    v.advance(250);
    // Halfway in time, quadOut gives 1 - 0.5 * 0.5 = 0.75: x is 150, and alpha has gone from 1 to
    // 0.25.
    EXPECT_NEAR(box->x(), 200 * 0.75, 1e-2);
    EXPECT_NEAR(box->alpha(), 0.25, 1e-3);
    EXPECT_EQ(box->y(), 100) << "untouched properties stay";
    v.advance(250);
    EXPECT_EQ(box->x(), 200);
    EXPECT_EQ(box->alpha(), 0);
    EXPECT_EQ(done, 1);
    v.advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(weak.expired()) << "and lets go when it ends";

    auto killed = Tween::to(box, 1, {.x = 0}, &Easing::linear, [&] { ++done; });
    v.advance(500);
    // Killing leaves the box where it was, halfway from 200 to 0, and does not call the completion
    // callback.
    killed->kill();
    v.advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(box->x(), 100, 1e-2);
}

TEST(Effects, EasingTableEndsExactly) {
    for (const char* name : {"linear", "in", "out", "inOut", "cubicIn", "cubicOut", "cubicInOut", "sineInOut",
                             "backOut"}) {
        auto f = Easing::byName(name);
        // Stops the test here, since an empty function must not be called below.
        ASSERT_TRUE(f) << name;
        EXPECT_EQ(f(0), 0) << name;
        EXPECT_EQ(f(1), 1) << name;
    }
    // The first half follows 2 * t * t, so 2 * 0.0625 = 0.125.
    EXPECT_EQ(Easing::quadInOut(0.25), 0.125);
    EXPECT_FALSE(Easing::byName("wobble"));
}

TEST(Effects, AnimationsEndWhenTheirEndIsNoWholeMicrosecond) {
    // Durations whose end falls between two microseconds of the clock.
    struct Row {
        double seconds;
        int repeats;
    };
    for (const Row& r : {Row{1.001, 1}, Row{0.1, 3}, Row{0.15, 3}, Row{1.019, 1}}) {
        SCOPED_TRACE(std::to_string(r.seconds) + " x" + std::to_string(r.repeats));
        VirtualLoop v;
        int ends = 0;
        // Starts outside the 0 to 1 range, so an animation that never reports a step cannot pass.
        double last = -1;
        Animation a(r.seconds, [&](double t) { last = t; }, [&] { ++ends; });
        a.setRepeatCount(r.repeats);
        a.start();
        // The product can fall just under a whole number and lose a millisecond in the cast; the
        // extra 100 ms covers that.
        v.advance(static_cast<long long>(r.seconds * r.repeats * 1000) + 100);
        // One end for the whole run, not one per repeat.
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(last, 1);
        EXPECT_FALSE(a.isPlaying());
    }
}
