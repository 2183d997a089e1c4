/*
 * Checks how the view controller swaps the views in the app's container, and what goes with a
 * swap: the device's idle mode and the lock screen timer. setView() puts the chosen view on top at
 * once, visible for the cover and last page but hidden for the page and activity views, and 500 ms
 * later that view is shown and the others are taken out. A new setView() within that time starts
 * the wait again. shown() turns the container into a string, so each stage is one comparison.
 */
#include <gtest/gtest.h>
#include "AppFixture.h"
#include "component/book/Book.h"
#include "controller/PlayModeController.h"
#include "controller/SoundController.h"
#include "controller/ViewController.h"
#include "enum/ViewEnum.h"
#include "runtime/core/Timer.h"
#include "views/ActivityView.h"
#include "views/LastPageView.h"
#include "views/MainHomeView.h"
#include "views/NextPageView.h"

class ViewControllerTest : public AppFixture {
protected:
    // The app is started here, so each test begins with the cover as the container's single view.
    void SetUp() override {
        AppFixture::SetUp();
        startApp();
    }
    ViewController& views() { return ViewController::instance(); }
    // The container's views, bottom first, each with its visibility.
    std::string shown() {
        std::string out;
        for (const auto& v : app->viewContainer()->children())
            out += (out.empty() ? "" : " ") + v->name() + (v->visible() ? "" : "(hidden)");
        return out;
    }
    std::string idle() { return rt::NativeApplication::instance().systemIdleMode(); }
};

TEST_F(ViewControllerTest, FirstViewIsTheCoverAndNothingIsRemoved) {
    EXPECT_EQ(shown(), "coverView");
    EXPECT_FALSE(views().switchPending());
    // Well past the 500 ms of a switch, so a removal wrongly planned for the first view would
    // show.
    backend->advanceMs(2000);
    EXPECT_EQ(shown(), "coverView");
    EXPECT_EQ(idle(), "normal") << "left as the runtime starts it";
}

TEST_F(ViewControllerTest, PageViewWaitsHalfASecondThenTakesOver) {
    struct Case {
        const char* mode;
        const char* idle;
    };
    for (auto c : {Case{BookPlayMode::AUTOPLAY, "keepAwake"}, Case{BookPlayMode::LISTEN_AND_PLAY, "normal"},
                   Case{BookPlayMode::READ_MYSELF, "normal"}}) {
        SCOPED_TRACE(c.mode);
        // Set before setView(), as the idle mode that comes with the page view depends on the play
        // mode.
        PlayModeController::instance().setPlayMode(c.mode);
        // Start from the other mode, so the switch is seen to set it.
        rt::NativeApplication::instance().setSystemIdleMode(std::string(c.idle) == "normal" ? "keepAwake" : "normal");
        // An index that is no page, so the 0 checked below must have been set by setView(). The
        // page is thus prepared at once, while its view is still hidden.
        Book::instance().setCurrentPageIndex(-1);
        views().setView(ViewEnum::PAGE);
        EXPECT_EQ(Book::instance().currentPageIndex(), 0);
        EXPECT_EQ(views().nextPageView()->pageVO()->name(), "Page1");
        EXPECT_EQ(shown(), "coverView pageView(hidden)");
        // 499 ms and then 1 ms pin the takeover to exactly 500 ms.
        backend->advanceMs(499);
        EXPECT_EQ(shown(), "coverView pageView(hidden)");
        backend->advanceMs(1);
        EXPECT_EQ(shown(), "pageView");
        EXPECT_EQ(idle(), std::string(c.idle));
        // Returns to the cover so that the next mode starts from the same container; it also shows
        // that the cover brings back "normal" after "keepAwake".
        views().setView(ViewEnum::COVER);
        backend->advanceMs(500);
        EXPECT_EQ(shown(), "coverView");
        EXPECT_EQ(idle(), "normal");
    }
}

TEST_F(ViewControllerTest, LastPageCoversThePageAtOnce) {
    // Autoplay makes the page view keep the device awake, so the later "normal" can be put down to
    // the last page.
    PlayModeController::instance().setPlayMode(BookPlayMode::AUTOPLAY);
    views().setView(ViewEnum::PAGE);
    backend->advanceMs(500);
    ASSERT_EQ(idle(), "keepAwake");
    views().setView(ViewEnum::LAST);
    EXPECT_EQ(shown(), "pageView lastView");
    backend->advanceMs(500);
    EXPECT_EQ(shown(), "lastView");
    EXPECT_EQ(idle(), "normal");
    // The page view has left the container by now but is still remembered as the previous view.
    EXPECT_EQ(views().previousView(), views().nextPageView().get());
    views().setView(ViewEnum::ACTIVITY);
    EXPECT_EQ(shown(), "lastView activityView(hidden)");
    backend->advanceMs(500);
    EXPECT_EQ(shown(), "activityView");
    // An unknown name leaves the container alone, yet the current view becomes the previous one
    // too, so both now name the activity view.
    views().setView("noSuchView");
    EXPECT_EQ(views().previousView(), views().currentView());
    EXPECT_EQ(shown(), "activityView");
}

TEST_F(ViewControllerTest, RapidSwitchesLeaveExactlyTheLastChosenView) {
    struct Case {
        std::vector<std::pair<const char*, long long>> steps; // view, then ms to wait
        std::string during;                                   // right after the last setView
        std::string after;                                    // 500 ms after it
    };
    // In the first case the cover, already in the container, moves above the waiting page instead
    // of being added twice. In the second, the choices fall at 0, 100 and 200 ms, so everything is
    // cleared at 700 ms, not at 500 or 600. In the third, choosing the same view again still
    // starts a new wait. In the last, the page is overtaken 1 ms before it would have been shown.
    const std::vector<Case> cases = {
        {{{ViewEnum::PAGE, 200}, {ViewEnum::COVER, 0}}, "pageView(hidden) coverView", "coverView"},
        {{{ViewEnum::PAGE, 100}, {ViewEnum::LAST, 100}, {ViewEnum::ACTIVITY, 0}},
         "coverView pageView(hidden) lastView activityView(hidden)", "activityView"},
        {{{ViewEnum::LAST, 300}, {ViewEnum::LAST, 0}}, "coverView lastView", "lastView"},
        {{{ViewEnum::PAGE, 499}, {ViewEnum::LAST, 0}}, "coverView pageView(hidden) lastView", "lastView"},
    };
    for (const auto& c : cases) {
        // Brings each case back to the cover alone, whatever the case before it left behind.
        views().setView(ViewEnum::COVER);
        backend->advanceMs(1000);
        ASSERT_EQ(shown(), "coverView");
        for (auto [view, wait] : c.steps) {
            views().setView(view);
            backend->advanceMs(wait);
        }
        SCOPED_TRACE(c.after);
        EXPECT_EQ(shown(), c.during);
        backend->advanceMs(499);
        EXPECT_EQ(shown(), c.during) << "each switch restarts the 500 ms";
        backend->advanceMs(1);
        EXPECT_EQ(shown(), c.after);
        EXPECT_FALSE(views().switchPending());
        // Gives time for any removal left over from an earlier switch to show itself.
        backend->advanceMs(2000);
        EXPECT_EQ(shown(), c.after) << "nothing else is removed later";
    }
}

TEST_F(ViewControllerTest, LockScreenTimerWaitsForUnlockAndMusic) {
    // The faked native side reports no focus, which stands for a locked screen and keeps the timer
    // going.
    native.answer("isHasFocus", false);
    views().activateCheckingLockScreenTimer();
    views().activateCheckingLockScreenTimer(); // a second start changes nothing
    backend->advanceMs(2000);
    // Four ticks in 2000 ms make one tick per 500 ms; a second timer or a restart by the repeated
    // call would give other numbers here or in the check count.
    EXPECT_EQ(views().lockScreenTimer()->currentCount(), 4);
    EXPECT_EQ(native.count("isHasFocus"), 4u) << "one check per tick";
    // Switched off before the focus comes back, so the next two ticks find the screen unlocked but
    // no music wanted.
    SoundController::instance().setIsMusicEnabled(false);
    native.answer("isHasFocus", true);
    backend->advanceMs(1000);
    EXPECT_TRUE(views().lockScreenTimer()->running()) << "music switched off meanwhile: it keeps waiting";
    SoundController::instance().setIsMusicEnabled(true);
    // One tick with both conditions met is enough to stop the timer.
    backend->advanceMs(500);
    EXPECT_FALSE(views().lockScreenTimer()->running());
    // Kept after the stop; an unchanged number 2000 ms later shows that no tick follows.
    const auto checks = native.count("isHasFocus");
    backend->advanceMs(2000);
    EXPECT_EQ(native.count("isHasFocus"), checks);
}
