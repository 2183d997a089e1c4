/*
 * Runs the cover against a local maker service and checks which promotion pictures are fetched,
 * kept and shown, and what a tap on them opens. launch points the app at the service and settles;
 * relaunch drops everything held in memory but leaves the storage folder, so the second start
 * finds what the first one kept. settle mixes virtual time for the fades with real waiting for the
 * worker threads, and must end before results are checked.
 */
#include <gtest/gtest.h>
#include <optional>
#include <filesystem>
#include <fstream>
#include "HomeScreensFixture.h"
#include "component/book/MainPage.h"
#include "controller/BannersCollectionController.h"
#include "controller/PopupBannerDownloaderController.h"
#include "controller/PopupController.h"
#include "controller/SettingController.h"
#include "controller/ViewController.h"
#include "controller/WebServiceController.h"
#include "controls/Banner.h"
#include "controls/MoreAppIcon.h"
#include "views/LastPageView.h"
#include "popup/FullScreenPopupBanner.h"
#include "popup/MoreAppsPopup.h"
#include "runtime/io/PersistentStore.h"
#include "runtime/io/UrlOpener.h"
#include "RecordingOpener.h"
#include "support/MakerService.h"
#include "support/WorkerWait.h"
#include "views/MainHomeView.h"

namespace fs = std::filesystem;

// The cover against tools/maker-service: its banner, the start-up banner and
// the more-apps popup, over two launches.
class CoverPromotionTest : public HomeScreensFixture {
protected:
    // The opener is given the storage folder, which exists only after the base SetUp has made it;
    // hence the optional that is filled here.
    void SetUp() override {
        HomeScreensFixture::SetUp();
        opener.emplace(storage);
    }
    // The opener goes first, because the base TearDown deletes the storage folder it was given.
    void TearDown() override {
        opener.reset();
        HomeScreensFixture::TearDown();
    }
    // The service address is set before startApp so that the requests made during the start
    // already use it. A refused setting ends the launch with its error.
    void launch() {
        std::string error;
        ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::WEB_SERVICE_URL, service.base(), error));
        startApp(1280, 800);
        settle();
    }
    // Takes the app down in the same order as the fixture's TearDown, with the backend last, but
    // keeps the storage folder. The stores held in memory are forgotten, and the device extension
    // is installed again before the new start.
    void relaunch() {
        rt::SharedInstances::resetAll();
        app.reset();
        rt::Mixer::instance().resetForTests();
        backend.reset();
        rt::PersistentStore::forgetAll();
        native.installFor(AndroidExtension::EXTENSION_ID);
        launch();
    }
    // Until every request, download and fade has ended (waiting for the
    // workers, not for time).
    void settle() {
        auto waiting = [] {
            return WebServiceController::instance().pending() > 0 ||
                   BannersCollectionController::instance().pendingUpdates() > 0 ||
                   PopupBannerDownloaderController::instance().busy();
        };
        auto fading = [] {
            return ViewController::instance().mainHomeView()->mainPage()->moreApps()->busy() ||
                   ViewController::instance().lastPageView()->moreAppsLastPageFull()->busy();
        };
        // A fade ends by virtual time, so the loop simply goes on; a request ends on a worker, so
        // it waits there before the next turn. The limit is 2000 turns of 50 ms, 100 seconds of
        // virtual time.
        for (int turn = 0; turn < 2000; ++turn) {
            backend->advanceMs(50);
            if (!waiting() && !fading()) break;
            if (!waiting()) continue;
            const auto answered = WorkerWait::until(backend->loop(), [&] { return !waiting(); }, "the pending requests");
            EXPECT_TRUE(answered);
            // Gives up after the first failed wait instead of repeating it on up to 2000 turns.
            if (!answered) return;
        }
        backend->advanceMs(100);
        app->validateNow();
    }
    // Looked up on each call, because a relaunch replaces the view and an earlier reference would
    // no longer be valid.
    MainHomeView& cover() { return *ViewController::instance().mainHomeView(); }

    MakerService service;
    std::optional<RecordingOpener> opener;
};

TEST_F(CoverPromotionTest, BannerStartUpBannerAndPopupOverTwoLaunches) {
    launch();
    // First launch: no start-up banner; the collection, the cover banner and
    // the start-up banner for next time are fetched and kept.
    EXPECT_FALSE(cover().popupBanner());
    auto moreApps = cover().mainPage()->moreApps();
    EXPECT_TRUE(moreApps->visible()) << "shown once the collection has apps";
    EXPECT_EQ(SettingController::instance().coverBannerImage(), (storage / "default_banner_cover.png").string());
    EXPECT_EQ(readFile(storage / "default_banner_cover.png"), readFile(service.fixtures() / "pictures/coverBannerWrenlo.png"));
    EXPECT_DOUBLE_EQ(moreApps->banner()->alpha(), 1.0);
    EXPECT_EQ(SettingController::instance().backBannerImage(), (storage / "default_banner_back.png").string());
    EXPECT_EQ(readFile(storage / "default_banner_back.png"), readFile(service.fixtures() / "pictures/lastBannerWrenlo.png"));
    EXPECT_TRUE(fs::exists(storage / "preloadingbanner/cacheimg.png"));

    // Second launch: the start-up banner shows; closing it asks again, and
    // the unchanged stamp downloads nothing.
    relaunch();
    // The banner shown now is the picture the first launch stored; the first launch itself had
    // none to show.
    ASSERT_TRUE(cover().popupBanner());
    cover().popupBanner()->validateNow();
    EXPECT_TRUE(cover().popupBanner()->bannerBG()->ready());
    tapOn(*cover().popupBanner()->closeButton());
    settle();
    EXPECT_FALSE(cover().popupBanner());
    // One request over both launches: closing the banner asks the service again, but the picture
    // is not downloaded a second time.
    EXPECT_EQ(service.countPath("pictures/start-popup-full.png"), 1u);

    // The banner opens the popup through the gate: three apps share the width.
    native.answer("isSchemaPresent", true);
    // Taken again because the relaunch built a new cover; the earlier pointer belongs to the old
    // one.
    moreApps = cover().mainPage()->moreApps();
    tapThroughGate(*moreApps->banner());
    auto popup = std::dynamic_pointer_cast<MoreAppsPopup>(PopupController::instance().lastPopup());
    ASSERT_TRUE(popup);
    popup->validateNow();
    backend->advanceMs(100);
    popup->validateNow();
    ASSERT_EQ(popup->iconCount(), 3u);
    // Whole-number division: 1280 / 3 = 426. The first icon's centre is then expected at 426 / 2 =
    // 213, within one pixel.
    EXPECT_EQ(popup->slotWidth(), 1280 / 3);
    EXPECT_EQ(popup->icon(1)->bannerItem().id, "otter-harbour");
    EXPECT_NEAR(popup->icon(0)->x() + popup->iconWidth() / 2.0, 1280 / 3 / 2, 1);
    EXPECT_EQ(popup->previewIndex(), 0);
    backend->advanceMs(7000);
    EXPECT_EQ(popup->previewIndex(), 1);

    // An installed app starts by its scheme, after the gate; nothing opens before.
    tapOn(*popup->icon(2));
    EXPECT_TRUE(opener->addresses().empty());
    auto gate = ParentalGate::shown();
    ASSERT_TRUE(gate);
    gate->validateNow();
    // The answer is copied before the loop, so the taps cannot change the list being walked.
    for (int d : std::vector<int>(gate->answer())) tapOn(*gate->key(d));
    EXPECT_EQ(opener->addresses(), "qv-HedgehogGarden-full-gp://\n");
}

// Adds two apps to the service's three and cuts the cover picture short, then checks the kept
// packaged banner and the wider popup row in one launch.
TEST_F(CoverPromotionTest, FiveAppsTakeAQuarterEachAndAFailedBannerPictureKeepsTheOldOne) {
    std::string doc = service.read("bannercollection.xml");
    const auto start = doc.find("    <banner "), end = doc.find("  </bannercollection>");
    std::string banners = doc.substr(start, end - start), more;
    for (const char* id : {"fox-a", "fox-b"}) {
        // Copies the text up to the second banner, that is the first app's entry alone. The id and
        // its closing quote are 12 characters, and replacing them gives each copy an id of its
        // own.
        std::string copy = banners.substr(0, banners.find("    <banner position=\"1\""));
        copy.replace(copy.find("owl-lantern\""), 12, std::string(id) + "\"");
        more += copy;
    }
    doc.insert(end, more);
    service.write("bannercollection.xml", doc);
    service.setModes({{"pictures/coverBannerWrenlo", "truncate"}});
    launch();
    EXPECT_EQ(SettingController::instance().coverBannerImage(), SettingController::DEFAULT_COVER_BANNER_IMAGE)
        << "a cut picture is not kept";
    EXPECT_FALSE(fs::exists(storage / "default_banner_cover.png"));
    EXPECT_TRUE(cover().mainPage()->moreApps()->banner()->ready()) << "the packaged picture stays";

    tapThroughGate(*cover().mainPage()->moreApps()->banner());
    auto popup = std::dynamic_pointer_cast<MoreAppsPopup>(PopupController::instance().lastPopup());
    ASSERT_TRUE(popup);
    popup->validateNow();
    backend->advanceMs(100);
    popup->validateNow();
    ASSERT_EQ(popup->iconCount(), 5u);
    // With five apps a slot is a quarter of the width, 1280 / 4 = 320, so five slots take 1600 and
    // run past the 1280 of the screen.
    EXPECT_EQ(popup->slotWidth(), 1280 / 4);
    EXPECT_GT(popup->moreAppIconsContainer()->width(), 1280) << "the row reaches past the width and scrolls";
}
