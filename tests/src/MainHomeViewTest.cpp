/*
 * Runs the cover's menu on virtual time at several stage sizes and follows what a tap does to the
 * view, the play mode, the music and the book's page index. Saved settings and native answers are
 * scripted before the app starts when the start itself must see them. Tests go back to the cover
 * through ViewController, since returning there is what resets the book and brings back the music
 * if it is switched on.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "HomeScreensFixture.h"
#include "runtime/io/FileSystem.h"
#include "component/book/Book.h"
#include "component/book/MainPage.h"
#include "controls/GoOnButton.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/BookPlayMode.h"
#include "enum/ViewEnum.h"
#include "popup/SettingsPopup.h"
#include "runtime/ui/PopUpManager.h"
#include "views/MainHomeView.h"

class MainHomeViewTest : public HomeScreensFixture {
protected:
    void startOn(int width = 1280, int height = 800) {
        startApp(width, height);
        backend->advanceMs(500); // the cover has faded in
    }
    MainHomeView& cover() { return *ViewController::instance().mainHomeView(); }
    MainPage& menu() { return *cover().mainPage(); }
    std::string shownView() { return ViewController::instance().currentView()->name(); }
};

TEST_F(MainHomeViewTest, MenuLiesWhereTheArtPutsItScaledAndCentred) {
    auto text = rt::FileSystem::readText("app:/assets/images/pictures/cover/menu-layout.json");
    ASSERT_TRUE(text);
    // const auto copies the controls out of the temporary document; a reference would dangle after
    // this statement.
    const auto layout = nlohmann::json::parse(*text)["controls"];
    std::vector<MainPage::MenuControl> places(MainPage::MENU_LAYOUT.begin(), MainPage::MENU_LAYOUT.end());
    // The go-on button's place is kept apart from the menu table, so it is added here to be
    // checked against the art as well.
    places.push_back(MainPage::GO_ON_PLACE);
    for (const auto& c : places) {
        SCOPED_TRACE(c.name);
        // at() throws when the art has no control of this name, so a renamed control fails the
        // test.
        const auto& art = layout.at(c.name);
        EXPECT_EQ(std::vector<double>({c.x, c.y, c.width, c.height}),
                  std::vector<double>({art["x"], art["y"], art["width"], art["height"]}));
    }
    struct Case {
        int w, h;
        const char* autoplay;  // the first menu button on the stage
        const char* settings;
    };
    // The menu keeps its proportions and is centred. At 1024x768 the scale is 1024/1280 = 0.8, so
    // 800 becomes 640 and 64 pixels are left above: the first button's y is 200 * 0.8 + 64 = 224
    // and its width 384 * 0.8 = 307.2, shown as 307. At 2560x1600 the numbers of 1280x800 simply
    // double.
    for (auto c : {Case{1024, 768, "685,224 307x77", "915,102 77x77"}, Case{1280, 800, "856,200 384x96", "1144,48 96x96"},
                   Case{2560, 1600, "1712,400 768x192", "2288,96 192x192"}}) {
        SCOPED_TRACE(c.w);
        startOn(c.w, c.h);
        EXPECT_EQ(placeOf(*menu().btnAutoplay()), c.autoplay);
        EXPECT_EQ(placeOf(*menu().btnSettings()), c.settings);
        // The background picture fills the whole stage, including the strips above and below the
        // scaled menu at 1024x768.
        EXPECT_EQ(placeOf(*menu().cover()), "0,0 " + std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(menu().cover()->source()->origin().find("HD") != std::string::npos, c.w > 1280);
        // The next pass starts another app at another size, so the shared instances and this app
        // are cleared first.
        rt::SharedInstances::resetAll();
        app.reset();
    }
}

TEST_F(MainHomeViewTest, ReadingButtonsStopTheMusicAndTheActivitiesKeepIt) {
    struct Case {
        const char* button;
        const char* label;
        const char* mode;
        const char* view;
        bool musicPlays;
    };
    const Case cases[] = {
        {"btnAutoplay", "Autoplay", BookPlayMode::AUTOPLAY, "pageView", false},
        {"btnListenAndPlay", "Listen and play", BookPlayMode::LISTEN_AND_PLAY, "pageView", false},
        {"btnReadMyself", "Read myself", BookPlayMode::READ_MYSELF, "pageView", false},
        {"btnActivity", "Activity pack", BookPlayMode::READ_MYSELF, "activityView", true},
    };
    startOn();
    ASSERT_TRUE(musicPlaying()) << "the music starts with the cover";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Starts from a mode the button does not set, so a tap that changed nothing would fail.
        // The modes are C strings, and wrapping one in std::string compares their text, not their
        // pointers.
        PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY == std::string(c.mode)
                                                       ? BookPlayMode::AUTOPLAY
                                                       : BookPlayMode::LISTEN_AND_PLAY);
        // Put to false for the same reason: the tap has to raise it again.
        PlayModeController::instance().setIsCloudShowed(false);
        native.clear();
        tapOn(*menu().mainMenuScaleGroup()->getChildByName(c.button));
        EXPECT_TRUE(cover().loadingScreen()->visible());
        EXPECT_EQ(PlayModeController::instance().playMode(), c.mode);
        EXPECT_TRUE(PlayModeController::instance().isCloudShowed());
        EXPECT_EQ(gaEvents(), std::vector<std::string>{std::string("Navigation/") + c.label});
        // Checked straight after the tap, so the music stops with the tap itself and not when the
        // page appears.
        EXPECT_EQ(musicPlaying(), c.musicPlays);
        EXPECT_TRUE(SoundController::instance().isMusicEnabled()) << "the music switch is unchanged";
        backend->advanceMs(500);
        EXPECT_EQ(shownView(), c.view);

        ViewController::instance().setView(ViewEnum::COVER);
        backend->advanceMs(500);
        EXPECT_EQ(shownView(), "coverView");
        EXPECT_FALSE(cover().loadingScreen()->visible());
        EXPECT_EQ(Book::instance().currentPageIndex(), -1);
        EXPECT_TRUE(musicPlaying()) << "home again, the music plays";
    }
}

TEST_F(MainHomeViewTest, HomeWithTheMusicSwitchedOffStaysSilent) {
    startOn();
    // Unlike a reading button, which silences the music but leaves it enabled, this is the
    // reader's own switch, and coming home must respect it.
    SoundController::instance().stopMusic();
    tapOn(*menu().btnReadMyself());
    backend->advanceMs(500);
    // Moves the book on to index 3, so the -1 expected below comes from the return to the cover.
    Book::instance().setCurrentPageIndex(3);
    ViewController::instance().setView(ViewEnum::COVER);
    backend->advanceMs(500);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(Book::instance().currentPageIndex(), -1);
}

TEST_F(MainHomeViewTest, AppBoosterButtonFollowsThePendingCount) {
    native.answer("appBoosterIsInitialized", true);
    native.answer("appBoosterNumberOfPendingNotifications", 3);
    startOn();
    // Joins four separate signs into one line: the flag, the label, the picture and the
    // visibility. A full match such as "active '3' on" fails if any of them lags behind.
    auto state = [&] {
        return std::string(cover().isAppBoosterActive() ? "active" : "inactive") + " '" +
               menu().lblAppBooster()->text() + "' " +
               (menu().btnAppBoster()->source()->origin().find("NotActive") == std::string::npos ? "on" : "off") +
               (menu().containerappBooster()->visible() ? "" : " hidden");
    };
    EXPECT_EQ(state(), "active '3' on") << "checked at once";
    native.answer("appBoosterNumberOfPendingNotifications", 0);
    // With the 500 ms of startOn this makes 9900 ms, just short of the next check, so the old
    // count must still show. The 200 ms after it pass the 10000 ms mark, counted from the cover's
    // first frame.
    backend->advanceMs(9400);
    EXPECT_EQ(state(), "active '3' on");
    backend->advanceMs(200); // the cover completes at its first frame
    EXPECT_EQ(state(), "inactive '' off") << "checked every 10000 ms";
    native.answer("appBoosterNumberOfPendingNotifications", 2);
    tapOn(*menu().btnReadMyself());
    // A further 10000 ms takes in one more check, here with the page view in front.
    backend->advanceMs(10000);
    EXPECT_EQ(state(), "active '2' on") << "also while another view is shown";
    native.answer("appBoosterIsInitialized", false);
    native.answer("appBoosterNumberOfPendingNotifications", 5);
    backend->advanceMs(10000);
    EXPECT_EQ(state(), "inactive '' off hidden") << "not initialised: not shown, whatever the count";
    // The count is still answered as 5, so the button comes back with that number as soon as the
    // service reports itself initialised.
    native.answer("appBoosterIsInitialized", true);
    backend->advanceMs(10000);
    EXPECT_EQ(state(), "active '5' on");
    // The button can be tapped again once its cover is the view shown.
    ViewController::instance().setView(ViewEnum::COVER);
    backend->advanceMs(500);
    native.clear();
    tapOn(*menu().containerappBooster());
    EXPECT_EQ(native.count("showAppBooster"), 1u);
}

TEST_F(MainHomeViewTest, SettingsOpenModalCentredAndCloseWithAClick) {
    startOn();
    tapOn(*menu().btnSettings());
    auto popup = cover().settingsPopup();
    ASSERT_TRUE(popup);
    backend->advanceMs(500);
    EXPECT_TRUE(rt::PopUpManager::instance().isPopUp(popup.get()));
    // 800 * 0.86 = 688 high; the margins are (1280 - 1022) / 2 = 129 and (800 - 688) / 2 = 56.
    EXPECT_EQ(placeOf(*popup), "129,56 1022x688") << "0.86 of the height, centred";
    // A mode that btnAutoplay would replace, so a tap leaking through to the menu would show.
    PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
    tapOn(*menu().btnAutoplay());
    EXPECT_EQ(PlayModeController::instance().playMode(), BookPlayMode::LISTEN_AND_PLAY) << "the menu under it takes no taps";
    EXPECT_EQ(shownView(), "coverView");
    tapOn(*popup->closeButton());
    backend->advanceMs(500);
    // The test's own pointer still names the popup after the cover has let go of it, so the
    // manager can be asked about it.
    EXPECT_FALSE(rt::PopUpManager::instance().isPopUp(popup.get()));
    EXPECT_FALSE(cover().settingsPopup());
}

TEST_F(MainHomeViewTest, GoOnOpensTheLeftPageInItsModeAndTheReadingButtonsStillBeginAtPage1) {
    // Written before the start, so the menu is built with a reading already left. ReadingPage
    // counts from 1 and pageIndex from 0, so 6 becomes 5.
    writeSettings("<Settings><ReadingPage>6</ReadingPage><ReadingMode>readMyselfMode</ReadingMode></Settings>");
    startOn();
    const auto& goOn = menu().btnGoOn();
    ASSERT_TRUE(goOn->visible());
    EXPECT_EQ(goOn->pageIndex(), 5);
    EXPECT_EQ(goOn->mark()->source(), EmbededResources::goOnReadMyselfMark());
    EXPECT_EQ(goOn->thumbnail()->numChildren(), 2u) << "the page's background and scene";
    tapOn(*goOn);
    backend->advanceMs(1600);
    EXPECT_EQ(shownView(), "pageView");
    EXPECT_EQ(Book::instance().currentPageIndex(), 5);
    EXPECT_EQ(PlayModeController::instance().playMode(), BookPlayMode::READ_MYSELF);

    ViewController::instance().setView(ViewEnum::COVER);
    backend->advanceMs(600);
    EXPECT_TRUE(goOn->visible()) << "page 6 is still where the reading is";
    tapOn(*menu().btnListenAndPlay());
    backend->advanceMs(1600);
    // The saved page does not affect this button: it begins at index 0, which also replaces the
    // page the go-on button would offer.
    EXPECT_EQ(Book::instance().currentPageIndex(), 0);
    ViewController::instance().setView(ViewEnum::COVER);
    backend->advanceMs(600);
    EXPECT_FALSE(goOn->visible()) << "a reading on page 1 is the mode's own start";
}
