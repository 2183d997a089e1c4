/*
 * Checks page turning in the book: what Next, Previous, Home and the desktop keys do, and when the
 * loading screen lets a page start. Tests open the book in a play mode, send taps or keys, and
 * step virtual time through the turn. A turn moves the book's index at once, swaps the page record
 * behind the loading screen, and frees the buttons only when that screen is down. The helpers
 * condense this into a short string and count the recorded native calls, which show what was
 * logged.
 */
#include <algorithm>
#include <gtest/gtest.h>
#include "BookViewFixture.h"
#include "controller/AnimationController.h"
#include "component/book/MainPage.h"
#include "controller/SettingController.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/RasterPrefetch.h"
#include "support/WorkerWait.h"
#include "views/MainHomeView.h"
#include "vo/ApplicationVO.h"

class NextPageViewTest : public BookViewFixture {
protected:
    // Index, page record shown and whether Next and Previous take taps.
    std::string state() {
        // The index and the record are read separately because they differ during a turn: "1:Page1
        // turning" means that the book has moved on while the old page is still in place. A page
        // without a record shows as "-".
        auto shown = page().pageVO();
        return std::to_string(Book::instance().currentPageIndex()) + ":" + (shown ? shown->name() : "-") +
               (view().turnsEnabled() ? "" : " turning");
    }
    void tapName(const char* name) {
        // The lookup by name takes the topmost visible match, so a hidden button fails the
        // assertion instead of receiving the tap. That failure ends only this helper, and the test
        // goes on.
        auto o = rt::DisplayTreeWriter::topMostVisible(backend->stage(), name);
        ASSERT_TRUE(o) << name;
        tapOn(o);
    }
    size_t nativeCalls(const std::string& fragment) {
        size_t n = 0;
        // Adds 1 for each recorded line containing the fragment, however often it occurs in that
        // line.
        for (const auto& l : native.lines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    std::string currentView() { return ViewController::instance().currentView()->name(); }
};

TEST_F(NextPageViewTest, EachModeStartsThePageWhenTheLoadingScreenIsDown) {
    struct Case {
        const char* mode;
        bool paused, playPicture;
    };
    for (auto c : {Case{BookPlayMode::AUTOPLAY, false, false}, Case{BookPlayMode::LISTEN_AND_PLAY, false, false},
                   Case{BookPlayMode::READ_MYSELF, true, true}}) {
        SCOPED_TRACE(c.mode);
        startApp();
        // The mode is set before the page view is shown, because it decides how the page starts.
        PlayModeController::instance().setPlayMode(c.mode);
        ViewController::instance().setView(ViewEnum::PAGE);
        // These two steps bracket the end of the fade: at 1000 ms the page has not started, and at
        // 1100 ms it has, paused or running as the mode requires.
        backend->advanceMs(1000);
        EXPECT_GT(view().loadingScreen()->alpha(), 0) << "the loading screen still fades";
        EXPECT_FALSE(ApplicationVO::isPaused());
        backend->advanceMs(100);
        EXPECT_EQ(state(), "0:Page1");
        EXPECT_EQ(view().loadingScreen()->alpha(), 0);
        EXPECT_EQ(ApplicationVO::isPaused(), c.paused);
        EXPECT_EQ(view().showsPlay(), c.playPicture);
        // Wrapping the mode in a string compares the text, not the pointers. Only autoplay has an
        // animation page running.
        EXPECT_EQ(AnimationController::instance().currentPage() != nullptr, std::string(c.mode) == BookPlayMode::AUTOPLAY);
        // Calling these by hand gives each mode a fresh app. The pairs stay balanced, because the
        // test framework's own final TearDown matches the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(NextPageViewTest, ADoubleTapOnNextTurnsOnePage) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    tapName("btnNext");
    // The second tap comes while the first turn is under way and must be dropped; otherwise the
    // index would be 2.
    tapName("btnNext");
    EXPECT_EQ(state(), "1:Page1 turning");
    backend->advanceMs(100);
    EXPECT_EQ(view().loadingScreen()->alpha(), 1);
    // The loading screen is up after 100 ms and the page is swapped 100 ms later, so the old
    // record is still there at 199 ms and Page2 at 201 ms.
    backend->advanceMs(99);
    EXPECT_EQ(state(), "1:Page1 turning") << "the 100 ms pause";
    backend->advanceMs(2);
    EXPECT_EQ(state(), "1:Page2 turning");
    EXPECT_EQ(page().pageVO()->scene()->parent(), page().getChildByName("content").get());
    EXPECT_EQ(Book::instance().dataProvider()[0]->scene()->parent(), nullptr) << "the old page is cleared";
    backend->advanceMs(1000);
    EXPECT_EQ(state(), "1:Page2");
    EXPECT_EQ(nativeCalls("flurry_logEvent(\"Page2 was opened\")"), 1u);
    EXPECT_EQ(nativeCalls("Next page: Page2"), 1u);
    tapName("btnPrev");
    backend->advanceMs(1300);
    EXPECT_EQ(state(), "0:Page1");
    // Page1 has been shown twice by now, yet its event is expected only once.
    EXPECT_EQ(nativeCalls("flurry_logEvent(\"Page1 was opened\")"), 1u);
    EXPECT_EQ(nativeCalls("previous page: Page1"), 1u);
}

// Once the loading screen is fully up it hides the page being left, which
// is then not drawn beneath it (the frame is the same without it); the
// next page is built shown.
TEST_F(NextPageViewTest, ThePageBeingLeftIsNotDrawnUnderTheOpaqueLoadingScreen) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    view().next();
    backend->advanceMs(100);
    ASSERT_EQ(view().loadingScreen()->alpha(), 1);
    EXPECT_FALSE(page().visible());
    const auto hidden = backend->capture();
    // Forcing the page visible gives a second frame to compare byte for byte; equal frames prove
    // that hiding it changes nothing on screen.
    page().setVisible(true);
    const auto drawn = backend->capture();
    // Hidden again, so that the last check proves the view itself shows the next page and not this
    // test.
    page().setVisible(false);
    ASSERT_TRUE(hidden && drawn);
    EXPECT_TRUE(std::equal(hidden->data(), hidden->data() + hidden->byteSize(), drawn->data())) << "the loading screen covers it";
    backend->advanceMs(101);
    EXPECT_EQ(state(), "1:Page2 turning");
    EXPECT_TRUE(page().visible());
}

// The loading screen and the buttons are made ahead once for a size: the
// view is laid out again on every turn, and each pass made them again while
// they were not yet made (here: let go by the cache).
TEST_F(NextPageViewTest, ItsPicturesAreMadeAheadOnceASize) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    // With the cache empty the pictures are missing, which is the state in which a repeated layout
    // pass could queue them again.
    rt::RasterCache::instance().clear();
    const size_t before = rt::RasterPrefetch::instance().jobsQueued();
    view().invalidateDisplayList();
    view().validateNow();
    EXPECT_EQ(rt::RasterPrefetch::instance().jobsQueued(), before) << "a pass at the same size";
    view().setWidth(1000);
    view().validateNow();
    EXPECT_GT(rt::RasterPrefetch::instance().jobsQueued(), before) << "a pass at a new size";
    // The jobs run on workers outside virtual time, so the test waits for the queue to empty
    // before it ends.
    ASSERT_TRUE(WorkerWait::until(backend->loop(), [] { return rt::RasterPrefetch::instance().pending() == 0; }, "the rasters made ahead",
                                  [] { return rt::RasterPrefetch::instance().pending() > 0; }));
}

TEST_F(NextPageViewTest, PreviousOnPage1LeadsToTheCoverAndNextOnPage10ToTheLastPage) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    tapName("btnPrev");
    backend->advanceMs(500);
    EXPECT_EQ(currentView(), "coverView");
    EXPECT_EQ(nativeCalls("Home page"), 1u);
    EXPECT_EQ(Book::instance().dataProvider()[0]->scene()->parent(), nullptr) << "the page is cleared when the view goes";

    ViewController::instance().setView(ViewEnum::PAGE);
    backend->advanceMs(1600);
    for (int i = 2; i <= 10; ++i) {
        tapName("btnNext");
        backend->advanceMs(1300);
        // Indexes start at 0 and page names at 1: i = 2 expects "1:Page2" and i = 10 expects
        // "9:Page10". A failed turn stops the test here, as later steps would be meaningless.
        ASSERT_EQ(state(), std::to_string(i - 1) + ":Page" + std::to_string(i));
    }
    const size_t flurryBefore = nativeCalls("flurry_logEvent");
    tapName("btnNext");
    backend->advanceMs(500);
    EXPECT_EQ(currentView(), "lastView");
    // Index 10 is one past Page10 and stands for the last page, which has a view of its own.
    EXPECT_EQ(Book::instance().currentPageIndex(), 10);
    EXPECT_EQ(nativeCalls("flurry_logEvent"), flurryBefore) << "no page event for the last page";
}

TEST_F(NextPageViewTest, ATurnAskedForWhileTheViewLeavesForTheCoverIsRefusedAndNotLogged) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    const size_t opened = nativeCalls("was opened");
    tapName("btnHome");
    // Both buttons are still found on the stage while the view leaves, so these taps do land and
    // have to be refused by the view.
    tapName("btnNext");
    tapName("btnPrev");
    backend->advanceMs(1600);
    EXPECT_EQ(currentView(), "coverView");
    EXPECT_EQ(Book::instance().currentPageIndex(), -1);
    EXPECT_EQ(nativeCalls("was opened"), opened);
    EXPECT_EQ(nativeCalls("Next page"), 0u);
    EXPECT_EQ(nativeCalls("Home page"), 1u);
}

TEST_F(NextPageViewTest, DeactivationDuringTheLoadingFadeKeepsThePageFromStarting) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    tapName("btnNext");
    // At 700 ms Page2 is already built, but the loading screen is still fading.
    backend->advanceMs(700);
    backend->setMinimized(true);
    // Long enough for the fade to have ended and started the page, had the app stayed active.
    backend->advanceMs(1000);
    EXPECT_EQ(state(), "1:Page2 turning") << "not started";
    EXPECT_TRUE(ApplicationVO::isPaused());
    EXPECT_TRUE(view().showsPlay());
    backend->setMinimized(false);
    EXPECT_EQ(state(), "1:Page2") << "Next and Previous are usable again";
    EXPECT_TRUE(view().showsPlay()) << "nothing resumes by itself";
}

TEST_F(NextPageViewTest, DesktopKeysTurnPauseAndGoHomeWithTheSameRules) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    backend->key(rt::KeyboardEvent::RIGHT);
    backend->key(rt::KeyboardEvent::RIGHT);
    backend->advanceMs(1300);
    EXPECT_EQ(state(), "1:Page2") << "no turn during a turn";
    backend->key(rt::KeyboardEvent::LEFT);
    backend->advanceMs(1300);
    EXPECT_EQ(state(), "0:Page1");
    ASSERT_FALSE(view().showsPlay());
    backend->key(rt::KeyboardEvent::SPACE);
    EXPECT_TRUE(view().showsPlay());
    EXPECT_TRUE(ApplicationVO::isPaused());
    backend->key(rt::KeyboardEvent::SPACE);
    EXPECT_FALSE(view().showsPlay());
    // Both keys must lead home. Each round ends by reopening the page view, so the second key also
    // starts from an open page.
    for (unsigned key : {rt::KeyboardEvent::HOME, rt::KeyboardEvent::BACKSPACE}) {
        backend->key(key);
        backend->advanceMs(500);
        EXPECT_EQ(currentView(), "coverView");
        EXPECT_EQ(Book::instance().currentPageIndex(), -1) << "home resets the book";
        backend->key(rt::KeyboardEvent::RIGHT);
        EXPECT_EQ(Book::instance().currentPageIndex(), -1) << "keys belong to the page view while it is shown";
        ViewController::instance().setView(ViewEnum::PAGE);
        backend->advanceMs(1600);
    }
}

TEST_F(NextPageViewTest, APageViewOnItsWayOutTakesNoKeys) {
    openBook(BookPlayMode::READ_MYSELF);
    backend->key(rt::KeyboardEvent::HOME);
    // The cover is current after 100 ms, but the old page view stays alive for the rest of its 500
    // ms and could still hear keys.
    backend->advanceMs(100);
    ASSERT_EQ(currentView(), "coverView") << "the cover is up, the page view still beneath it for its 500 ms";
    tapOn(ViewController::instance().mainHomeView()->mainPage()->btnActivity());
    // Sent after the activity view was asked for: if the leaving page view obeyed Home, the cover
    // would replace that view.
    backend->key(rt::KeyboardEvent::HOME);
    backend->key(rt::KeyboardEvent::RIGHT);
    backend->advanceMs(1000);
    EXPECT_EQ(currentView(), "activityView") << "Home on the leaving page view would bring back a cover it never left, "
                                                "under its loading layer, with no way back";
    EXPECT_EQ(Book::instance().currentPageIndex(), -1) << "nor does Right turn a page behind the cover";
}
