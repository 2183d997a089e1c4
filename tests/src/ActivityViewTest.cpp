/*
 * Drives the activity screen from its menu through a game, its award and back, using a tiny
 * activity put into the catalog in place of the real ones. A test offers the activity, opens the
 * screen and taps a button; the catalog's factory then makes a page, which the fixture keeps so
 * that its counters can be read even after the screen has let it go. Virtual time is moved by
 * hand, which makes the state in the middle of a fade testable. The last tests take the page's
 * scene fitting and the award popup on their own, without playing a game.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>
#include "HomeScreensFixture.h"
#include "controller/NarratorController.h"
#include "controller/SoundController.h"
#include "controller/SoundEffectController.h"
#include "controller/ViewController.h"
#include "controls/ActivityPage.h"
#include "controls/FacebookScreen.h"
#include "enum/ActivityEnum.h"
#include "enum/AwardType.h"
#include "enum/EmbededResources.h"
#include "enum/ViewEnum.h"
#include "popup/ActivityCongratulationPopup.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/Rect.h"
#include "views/ActivityCatalog.h"
#include "views/ActivityView.h"
#include "vo/AchievementVO.h"

namespace {

// The smallest activity: two elements of its own, a game that starts when
// the page is created and ends when the test says so.
class TestActivity : public ActivityPage {
public:
    TestActivity() {
        first = std::make_shared<rt::Rect>(rt::Color::rgb(0x336699));
        first->setName("first");
        second = std::make_shared<rt::Rect>(rt::Color::rgb(0x993366));
        second->setName("second");
        // The order given here is the order of the children, which the contract test checks as 0
        // and 1.
        setContent({first, second});
        // Registered in the constructor, before the screen has the page in hand, so this handler
        // comes ahead of one the screen adds later.
        addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &TestActivity::handler_onCreationComplete);
        addEventListener(rt::DisplayEvent::ADDED, this, &TestActivity::handler_onAdded);
    }
    // Lets a test report a completion whenever it likes, through the same call a real game uses.
    void finish(const std::string& award, const std::string& pieces = {}) { sendActivityCompleted(award, pieces); }
    // The base does its work first; the count only shows how often the screen asked for a new
    // game.
    void refreshActivity() override {
        ActivityPage::refreshActivity();
        ++refreshes;
    }
    void dispose() override {
        ActivityPage::dispose();
        ++disposes;
    }

    std::shared_ptr<rt::Rect> first, second;
    // Taken at the moment of adding, so a page sized afterwards would show the wrong numbers.
    // Empty if the page was never added.
    std::string sizeWhenAdded;
    bool loadingShownWhenCreated = false;
    int starts = 0, refreshes = 0, disposes = 0;

private:
    void handler_onAdded(rt::Event& e) {
        // An event can also come from a child, so those with another target are passed over and
        // cannot overwrite the page's own size.
        if (e.target() == this) sizeWhenAdded = std::to_string(int(width())) + "x" + std::to_string(int(height()));
    }
    // Before the screen's own handler: the game starts under the loading cover.
    void handler_onCreationComplete(rt::Event& e) {
        // Without this test the creation of a child could count as another start.
        if (e.target() != this) return;
        ++starts;
        loadingShownWhenCreated = ViewController::instance().activityView()->loadingScreen()->visible();
    }
};

} // namespace

// Offer the activity before opening the screen: the menu leaves out the buttons of kinds that have
// no page. view() needs the screen to have been opened, and page() needs at least one page made.
class ActivityViewTest : public HomeScreensFixture {
protected:
    // The test activity offered for every kind; each page made is kept.
    void offerTestActivity(std::initializer_list<const char*> kinds = {ActivityEnum::HUF_AND_PUF, ActivityEnum::PUZZLE,
                                                                       ActivityEnum::HIDDEN_OBJECTS}) {
        for (const char* kind : kinds)
            ActivityCatalog::instance().setPage(kind, [this] {
                // A new page for each choice. The list shares ownership, so a page that the screen
                // has disposed of and dropped can still be examined.
                auto page = std::make_shared<TestActivity>();
                pages.push_back(page);
                return page;
            });
    }
    // The half second lets the change of view finish, so that the menu can be tapped.
    void openScreen(int width = 1280, int height = 800) {
        startApp(width, height);
        ViewController::instance().setView(ViewEnum::ACTIVITY);
        backend->advanceMs(500);
    }
    ActivityView& view() { return *ViewController::instance().activityView(); }
    TestActivity& page() { return *pages.back(); }
    // Chooses Puzzle and lets the page be created.
    void openPuzzle() {
        tapOn(*view().btnPuzzle());
        backend->advanceMs(50);
    }
    // The first argument of each logged call, in the order of the calls; calls without arguments
    // are passed over.
    std::vector<std::string> flurryEvents() const {
        std::vector<std::string> out;
        for (const auto& call : native.calls())
            if (call.function == "flurry_logEvent" && !call.args.empty()) out.push_back(call.args[0].toText());
        return out;
    }
    // Meant for comparing by identity: a different object in the slot means that another click has
    // been played since.
    static std::shared_ptr<rt::Sound> lastClick() { return SoundEffectController::instance().slot().sound(); }
    // Looks at direct children, where an index below zero means that the object is not there.
    static bool contains(const rt::DisplayObjectContainer& c, const rt::DisplayObject* o) {
        return c.getChildIndex(o) >= 0;
    }

    std::vector<std::shared_ptr<TestActivity>> pages;
};

TEST_F(ActivityViewTest, ButtonsOfActivitiesNotMadeAreAbsent) {
    // An empty factory marks a kind as not made. It is set explicitly because the catalog is a
    // single shared instance and may hold pages from elsewhere.
    for (const char* kind : {ActivityEnum::HUF_AND_PUF, ActivityEnum::HIDDEN_OBJECTS})
        ActivityCatalog::instance().setPage(kind, {});
    offerTestActivity({ActivityEnum::PUZZLE});
    openScreen();
    const auto& menu = *view().activityMain();
    EXPECT_TRUE(contains(menu, view().btnPuzzle().get()));
    EXPECT_FALSE(contains(menu, view().btnWind().get()));
    EXPECT_FALSE(contains(menu, view().btnFindHidden().get()));
    EXPECT_TRUE(view().btnHome()->visible());
}

TEST_F(ActivityViewTest, MenuScalesByTheSmallerRatioOfItsFrame) {
    struct Case {
        int w, h;
        double scale;
    };
    // The menu is drawn for 1024x768. At 1280x800 the ratios are 1.25 across and 800 / 768, about
    // 1.04, down; the smaller is taken, so the menu does not run over the bottom.
    for (auto c : {Case{2048, 1536, 2.0}, Case{1280, 800, 800.0 / 768}, Case{1024, 768, 1.0}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        offerTestActivity();
        openScreen(c.w, c.h);
        const auto& menu = *view().activityMain();
        EXPECT_DOUBLE_EQ(menu.scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(menu.scaleY(), c.scale);
        // Measured in the menu's own 1024 units, before scaling, so the same sum holds for every
        // window.
        EXPECT_DOUBLE_EQ(view().btnPuzzle()->x(), (1024 - view().btnPuzzle()->width()) / 2);
        // The menu is centred and the buttons lie inside the screen.
        for (const auto* b : {view().btnWind().get(), view().btnPuzzle().get(), view().btnFindHidden().get()}) {
            // The two opposite corners are turned into stage coordinates, which brings in the
            // menu's scale and offset before they are compared with the window.
            const rt::Point a = b->localToGlobal({0, 0}), z = b->localToGlobal({b->width(), b->height()});
            EXPECT_GE(a.x, 0);
            EXPECT_LE(z.x, c.w);
            EXPECT_LE(z.y, c.h);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(ActivityViewTest, MusicIsLoweredOnTheFirstVisitOnly) {
    openScreen();
    auto& music = SoundController::instance();
    EXPECT_DOUBLE_EQ(music.currentVolume(), SoundController::LOW_VOLUME);
    tapOn(*view().btnHome());
    backend->advanceMs(500);
    ASSERT_EQ(ViewController::instance().currentView()->name(), "coverView");
    EXPECT_EQ(gaEvents().back(), "Navigation/Home page from activity view");
    ASSERT_TRUE(music.channel());
    // A volume that differs from the lowered one. If the second visit lowered the music again,
    // this value would be lost.
    music.channel()->setVolume(0.4);
    ViewController::instance().setView(ViewEnum::ACTIVITY);
    backend->advanceMs(500);
    EXPECT_DOUBLE_EQ(music.channel()->volume(), 0.4);
}

TEST_F(ActivityViewTest, ChoosingAnActivityLogsItAndCoversTheScreenWithAFreshPage) {
    struct Case {
        // The accessor and not the button, so each case looks its button up on the current screen
        // at the moment of tapping.
        const rt::ImagePtr& (ActivityView::*button)() const;
        const char* flurry;
        const char* ga;
        const char* achievement;
        const char* shareKind;
    };
    offerTestActivity();
    openScreen();
    for (auto c : {Case{&ActivityView::btnWind, "Start Puff-striker activity", "Navigation/Puff-striker", "PuffStriker",
                        "hufAndPufActivity"},
                   Case{&ActivityView::btnPuzzle, "Start Puzzle activity", "Navigation/Puzzle activity", "Puzzles",
                        "puzzleActivity"},
                   Case{&ActivityView::btnFindHidden, "Start Messed objects activity", "Navigation/Smart detective",
                        "SmartDetective", "hiddenObjectsActivity"}}) {
        SCOPED_TRACE(c.achievement);
        // Pages pile up over the cases, so what is checked is the growth by one and not the total.
        const size_t made = pages.size();
        tapOn(*(view().*c.button)());
        tapOn(*(view().*c.button)()); // a double tap makes one page
        ASSERT_EQ(pages.size(), made + 1);
        EXPECT_TRUE(page().loadingShownWhenCreated);
        EXPECT_EQ(page().sizeWhenAdded, "1280x800");
        EXPECT_EQ(flurryEvents().back(), c.flurry);
        EXPECT_EQ(gaEvents().back(), c.ga);
        EXPECT_EQ(view().currentAchievementId(), c.achievement);
        ASSERT_TRUE(AchievementVO::instance().faceBookPage.lock());
        // The choice also tells the share screen which activity it is, so that its words suit a
        // share made later from this game.
        EXPECT_EQ(AchievementVO::instance().faceBookPage.lock()->facebookActivityType(), c.shareKind);
        EXPECT_NE(lastClick(), nullptr);
        backend->advanceMs(50);
        EXPECT_STREQ(view().state(), "playing");
        EXPECT_FALSE(view().loadingScreen()->visible());
        // Still one start after the double tap and the creation.
        EXPECT_EQ(page().starts, 1);
        // Back to the menu, with the fade allowed to finish, or the next case would find the page
        // still over the buttons.
        tapOn(*page().btnBack());
        backend->advanceMs(500);
        EXPECT_STREQ(view().state(), "menu");
    }
}

// What every activity inherits: its content under the back button, the
// button's place, the one completion event, and the screen's calls.
TEST_F(ActivityViewTest, ThePageBaseKeepsTheContract) {
    offerTestActivity();
    openScreen();
    openPuzzle();
    TestActivity& p = page();
    EXPECT_EQ(p.contentGroup()->getChildIndex(p.first.get()), 0);
    EXPECT_EQ(p.contentGroup()->getChildIndex(p.second.get()), 1);
    // A lower index lies further back: the backdrop, then the content, then the back button, which
    // a game's own elements therefore cannot cover.
    EXPECT_LT(p.getChildIndex(p.backdrop().get()), p.getChildIndex(p.contentGroup().get()));
    EXPECT_LT(p.getChildIndex(p.contentGroup().get()), p.getChildIndex(p.backGroup().get()));
    // 0.03 x 1280 is 38.4, shown as 38. The first six characters hold just the position, so the
    // button's size may change freely.
    EXPECT_EQ(placeOf(*p.btnBack()).substr(0, 6), "38,38 ") << "0.03 x 1280 from the left and the top";


    // A completion raises the popup over the page, with the praise.
    p.finish(AwardType::GREAT_AWARD);
    backend->advanceMs(50);
    EXPECT_STREQ(view().state(), "award");
    // A copy of the pointer keeps this popup alive, so it can still be asked about its stage after
    // it has closed.
    auto popup = view().popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->awardImageName(), "puzzleGold");
    EXPECT_EQ(popup->width(), 1280);
    const auto praise = NarratorController::instance().slot().sound();
    ASSERT_TRUE(praise);
    // Either recording will do as praise for this level.
    EXPECT_TRUE(praise->url().ends_with("great.mp3") || praise->url().ends_with("well_done.mp3")) << praise->url();
    p.finish(AwardType::GREAT_AWARD); // a second report while the award shows opens nothing more
    EXPECT_EQ(view().popup(), popup);

    // Closing starts the game over once per popup, however often it is tapped.
    tapOn(*popup->btnClose());
    tapOn(*popup->btnClose());
    EXPECT_EQ(p.refreshes, 1);
    EXPECT_STREQ(view().state(), "playing");
    // Longer than the popup's fade. The game is already playing again above, before the fade is
    // over.
    backend->advanceMs(400);
    EXPECT_FALSE(popup->stage()) << "faded out and removed";
    EXPECT_EQ(rt::PopUpManager::instance().count(), 0);

    // And again: a fresh popup, one more refresh.
    p.finish(AwardType::EXCELLENT_AWARD);
    backend->advanceMs(50);
    ASSERT_TRUE(view().popup());
    // The old popup is still held here, so the new one cannot happen to get the same address.
    EXPECT_NE(view().popup(), popup);
    tapOn(*view().popup()->btnClose());
    EXPECT_EQ(p.refreshes, 2);
    // Playing again reuses the same page; disposing belongs to leaving it.
    EXPECT_EQ(p.disposes, 0);
}

TEST_F(ActivityViewTest, LeavingFadesOnceDisposesOnceAndTheOldPageStaysDead) {
    offerTestActivity();
    openScreen();
    openPuzzle();
    auto first = pages.back();
    tapOn(*first->btnBack());
    // Half of the 500 ms fade, which is why the alpha is expected near 0.5 below.
    backend->advanceMs(250);
    // Kept before the second tap, so the sound that follows can be told from this one.
    const auto click = lastClick();
    tapOn(*first->btnBack());
    EXPECT_NE(lastClick(), click) << "the page's own click, on every tap";
    EXPECT_STREQ(view().state(), "closing");
    // A fade begun again would stand near 1 here.
    EXPECT_NEAR(first->alpha(), 0.5, 0.05) << "a second tap restarts no fade";
    // 250 + 249 is 499 ms, one short of the end: the page must not be disposed of while any of it
    // still shows. The next millisecond completes the fade.
    backend->advanceMs(249);
    EXPECT_EQ(first->disposes, 0);
    backend->advanceMs(1);
    EXPECT_EQ(first->disposes, 1);
    EXPECT_EQ(view().activityPageContainer()->numChildren(), 0);
    EXPECT_FALSE(view().selectedPage());
    // Disposing also empties the page, so nothing of the game stays on in a page that someone
    // still holds.
    EXPECT_EQ(first->contentGroup()->numChildren(), 0);
    backend->advanceMs(1000);
    EXPECT_EQ(first->disposes, 1);

    openPuzzle();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_NE(pages.back(), first) << "a new page each time";
    // The first page is alive because the test holds it. Its report must not reach the screen,
    // which now shows the second page, or an award would appear over the wrong game.
    first->finish(AwardType::EXCELLENT_AWARD); // e.g. a shared engine finishing late
    backend->advanceMs(50);
    EXPECT_FALSE(view().popup());
    EXPECT_STREQ(view().state(), "playing");
}

TEST_F(ActivityViewTest, ACompletionWhileThePageFadesRaisesNoAward) {
    offerTestActivity();
    openScreen();
    openPuzzle();
    tapOn(*page().btnBack());
    // The page is still on the stage and can report, but the screen is already closing and must go
    // on to the menu.
    page().finish(AwardType::GOOD_AWARD);
    EXPECT_FALSE(view().popup());
    backend->advanceMs(500);
    EXPECT_STREQ(view().state(), "menu");
}

TEST_F(ActivityViewTest, ScenesAreFittedAsTheBookFitsThem) {
    struct Case {
        int w, h;
        rt::Bounds scene, background;
    };
    // At 1024x768 the scene takes the smaller ratio, 1024 / 1280 = 0.8, giving 1024x640 with 64
    // above. The background, 1440x900, takes the larger, 768 / 900, giving 1228.8x768; in whole
    // pixels that is 1228 wide, starting at -102.
    for (auto c : {Case{1024, 768, {0, 64, 1024, 640}, {-102, 0, 1228, 768}},
                   Case{1280, 800, {0, 0, 1280, 800}, {0, 0, 1280, 800}}}) {
        SCOPED_TRACE(std::to_string(c.w));
        startApp(c.w, c.h);
        auto scene = std::make_shared<rt::TimelineClip>(1280, 800, 1);
        auto background = std::make_shared<rt::TimelineClip>(1440, 900, 1);
        // The page itself is never put on the stage: the fitting depends on the scene and the
        // background being added, here to a plain group.
        ActivityPage page;
        page.fitSceneWhenAdded(scene, background);
        EXPECT_EQ(scene->width(), 1280) << "not before it is added";
        auto holder = std::make_shared<rt::Group>();
        holder->addChild(background);
        holder->addChild(scene);
        // The outer parentheses are needed: without them the macro would split its arguments at
        // the commas inside the braces.
        EXPECT_EQ((rt::Bounds{scene->x(), scene->y(), scene->width(), scene->height()}), c.scene);
        EXPECT_EQ((rt::Bounds{background->x(), background->y(), background->width(), background->height()}),
                  c.background);
        EXPECT_TRUE(background->cacheAsBitmap());
        // A mark that fitting would overwrite. Adding the scene a second time must leave it, so
        // that a scene moved by its game is not put back.
        scene->setX(7);
        holder->removeChild(scene);
        holder->addChild(scene);
        EXPECT_EQ(scene->x(), 7) << "fitted once";
        TearDown();
        SetUp();
    }
}

TEST_F(ActivityViewTest, AwardPictureByLevelAndActivity) {
    struct Case {
        const char* level;
        const char* activity;
        const char* picture; // "" for none
        const char* imageName;
    };
    // The level decides the picture for PuffStriker, makes no difference for Puzzles, and matters
    // for SmartDetective only at the top. An unknown level or activity gives none.
    const Case cases[] = {
        {"goodAward", "PuffStriker", "AwardPuffBaby", "puffBronze"},
        {"greatAward", "PuffStriker", "AwardPuffTeen", "puffSilver"},
        {"excellentAward", "PuffStriker", "AwardPuffAdult", "puffGold"},
        {"goodAward", "Puzzles", "AwardPuzzlesGold", "puzzleGold"},
        {"greatAward", "Puzzles", "AwardPuzzlesGold", "puzzleGold"},
        {"excellentAward", "Puzzles", "AwardPuzzlesGold", "puzzleGold"},
        {"goodAward", "SmartDetective", "", ""},
        {"greatAward", "SmartDetective", "", ""},
        {"excellentAward", "SmartDetective", "AwardSmartDetective", "smartGold"},
        {"excellentAward", "hufAndPufActivity", "", ""}, // the popup's default activity is no achievement id
        {"bestAward", "Puzzles", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + " " + c.activity);
        const auto award = ActivityCongratulationPopup::awardFor(c.level, c.activity);
        // With no award both sides are empty text. The std::string makes the comparison go by
        // content and not by the address of the characters.
        EXPECT_EQ(award ? award->picture.name : "", std::string(c.picture));
        EXPECT_EQ(award ? award->imageName : "", std::string(c.imageName));
    }
    struct Frame {
        const char* level;
        const char* frame;
    };
    // The empty level stands for a popup whose award was never set; it falls back to the frame of
    // the lowest one.
    for (auto f : {Frame{"goodAward", "ActivityPopupGood"}, Frame{"greatAward", "ActivityPopupGreat"},
                   Frame{"excellentAward", "ActivityPopupExcellent"}, Frame{"", "ActivityPopupGood"}})
        EXPECT_STREQ(ActivityCongratulationPopup::frameFor(f.level).name, f.frame) << f.level;
}

TEST_F(ActivityViewTest, PopupChoosesItsPictureWhenCreatedAndTurnsIt) {
    openScreen();
    // For this activity the first level has no picture and the second has one, so the same steps
    // run once without and once with the turning award.
    for (const char* level : {"goodAward", "excellentAward"}) {
        auto popup = std::make_shared<ActivityCongratulationPopup>();
        // Activity and level are set before the creation completes, because that is when the popup
        // picks its frame and its picture from them.
        popup->setActivityType("SmartDetective");
        popup->setAwardType(level);
        rt::PopUpManager::instance().addPopUp(popup, &view(), true);
        popup->setWidth(1280);
        popup->setHeight(800);
        EXPECT_EQ(popup->awardImageName(), "") << "nothing chosen before the creation is complete";
        EXPECT_DOUBLE_EQ(popup->alpha(), 0) << "it fades in";
        backend->advanceMs(20);
        ASSERT_TRUE(popup->creationCompleted());
        const bool shown = std::string(level) == "excellentAward";
        EXPECT_EQ(popup->activePopup()->source(), ActivityCongratulationPopup::frameFor(level).source());
        EXPECT_TRUE(popup->activePopup()->ready()) << "the frame's art is there";
        EXPECT_EQ(popup->awardImageName(), shown ? "smartGold" : "");
        EXPECT_EQ(popup->awardImage()->visible(), shown);
        // With no picture to turn, the rotation must not be started.
        EXPECT_EQ(popup->rotate3DY()->isPlaying(), shown);
        const auto& frame = *popup->popupContainer();
        // The places are shares of the frame's size, so they hold for both frames even if their
        // art differs in size.
        EXPECT_NEAR(popup->shareFacebookBtn()->x(), 0.36 * frame.width(), 1e-9);
        EXPECT_NEAR(popup->shareFacebookBtn()->y(), 0.8 * frame.height(), 1e-9);
        if (shown) {
            EXPECT_EQ(popup->awardImage()->source(), EmbededResources::AwardSmartDetective());
            EXPECT_NEAR(popup->awardImage()->y(), 0.37 * frame.height(), 1e-9);
            // The 20 ms already passed come on top of the full turn, so the rotation is certainly
            // over.
            backend->advanceMs(ActivityCongratulationPopup::TURN_SECONDS * 1000);
            EXPECT_FALSE(popup->rotate3DY()->isPlaying());
            EXPECT_NEAR(popup->awardImage()->x(), 0.36 * frame.width(), 1e-9) << "back where it began";
            EXPECT_NEAR(popup->awardImage()->scaleX(), 1, 1e-9);
        }
        const auto& close = *popup->btnClose();
        // The right edge lies 0.03 x 1280 = 38.4 inside the window, at 1241.6, whatever the
        // button's width; the top is at 0.08 x 800 = 64.
        EXPECT_NEAR(close.x() + close.width(), 1280 - 0.03 * 1280, 1e-9);
        EXPECT_NEAR(close.y(), 0.08 * 800, 1e-9);
        rt::PopUpManager::instance().removePopUp(popup);
        // Time for the removed popup to go before the next level opens its own.
        backend->advanceMs(400);
    }
}
