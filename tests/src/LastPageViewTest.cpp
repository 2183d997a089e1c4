/*
 * Walks the book's last page as a reader would: shows it, taps its controls and checks the counted
 * events, the addresses opened and the view that follows. Links go through the parental gate,
 * while the Home buttons act at once. A scripted native side decides whether the device takes
 * store addresses, and a recording opener keeps what would have gone to a browser. The banner test
 * at the end needs no screen and checks the address tables and the form rules for settings
 * directly.
 */
#include <gtest/gtest.h>
#include <optional>
#include <fstream>
#include "AndroidExtension/FlurryNativeMethods.h"
#include "HomeScreensFixture.h"
#include "component/book/Book.h"
#include "controller/BannersController.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/BookPlayMode.h"
#include "enum/MarketsEnum.h"
#include "enum/ViewEnum.h"
#include "runtime/io/UrlOpener.h"
#include "views/ActivityView.h"
#include "popup/ParentalGate.h"
#include "views/LastPageView.h"
#include "RecordingOpener.h"

namespace fs = std::filesystem;

class LastPageViewTest : public HomeScreensFixture {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        // Made after the base SetUp and dropped before the base TearDown, so the opener lives
        // wholly within the time the base fixture is set up; the optional makes both moments
        // explicit.
        opener.emplace(storage);
    }
    void TearDown() override {
        opener.reset();
        HomeScreensFixture::TearDown();
    }
    LastPageView& last() { return *ViewController::instance().lastPageView(); }
    void showLastPage() {
        // An index other than -1, so that the reset done by Home can be seen. The time advanced
        // below lets the change of view finish before a test looks or taps.
        Book::instance().setCurrentPageIndex(10);
        ViewController::instance().setView(ViewEnum::LAST);
        backend->advanceMs(500);
    }
    // What the page shows: each control's place and picture.
    std::string looks() {
        // Builds one comparable line: the background's origin, then name@x,y WxH for each control,
        // such as "grpFull@728,152 512x96", then whether grpFull is shown.
        std::string out = last().btmBackground()->source()->origin();
        for (const auto& c : last().controls()->children()) out += " " + c->name() + "@" + placeOf(*c);
        return out + (last().grpFull()->visible() ? " grpFull shown" : " grpFull hidden");
    }
    std::string openedAddresses() { return opener->addresses(); }
    std::optional<RecordingOpener> opener;
};

TEST_F(LastPageViewTest, LooksTheSameInEveryPlayMode) {
    startApp();
    std::string first;
    for (const char* mode : {BookPlayMode::AUTOPLAY, BookPlayMode::LISTEN_AND_PLAY, BookPlayMode::READ_MYSELF}) {
        SCOPED_TRACE(mode);
        PlayModeController::instance().setPlayMode(mode);
        showLastPage();
        EXPECT_EQ(ViewController::instance().currentView(), &last());
        // The first mode sets the pattern and is compared with itself; the two later modes are the
        // real comparison.
        if (first.empty()) first = looks();
        EXPECT_EQ(looks(), first);
        // Leaves the page between modes, so the next showLastPage is a true change of view and not
        // a request for the one already shown.
        ViewController::instance().setView(ViewEnum::COVER);
        backend->advanceMs(500);
    }
    // Equal lines could still be equally wrong, so the shared look is also checked for its known
    // background and group.
    EXPECT_NE(first.find("registry/lastPageBitmap.svg"), std::string::npos) << first;
    EXPECT_NE(first.find("grpFull@728,152 512x96"), std::string::npos) << first;
    EXPECT_NE(first.find("grpFull shown"), std::string::npos);
}

TEST_F(LastPageViewTest, LinksPassTheGateThenAreCountedAndOpenOnlyWhenTheyHaveAnAddress) {
    native.answer("isSchemaPresent", true); // the store's app takes market://
    startApp();
    showLastPage();
    struct Case {
        const char* control;
        const char* flurry;
        const char* ga;
    };
    const Case cases[] = {
        {"facebook", "Going to Facebook", "Navigation/Last page: Facebook"},
        {"twitter", "Going to Twitter", "Navigation/Last page: Twitter"},
        {"webSite", "Going to Quilvane ", "Navigation/Last page: Website"},
        {"retellAndReviewFull", "gp: Click on purchase full version", "Purchase/Last page: Rate and review"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // Drops what earlier passes recorded, so the exact event lists below hold this link's
        // events alone.
        native.clear();
        auto control = last().controls()->getChildByName(c.control);
        // The first three links are direct children of the controls; the review link lies inside
        // grpFull and is found by the second lookup.
        const rt::DisplayObject& link = control ? *control : *last().grpFull()->getChildByName(c.control);
        tapOn(link);
        ASSERT_TRUE(ParentalGate::shown());
        ParentalGate::shown()->close();
        EXPECT_TRUE(flurryEvents().empty()) << "a child stopped at the gate went nowhere";
        tapThroughGate(link);
        // The event is counted even when the link has no address: three of the four passes count
        // one and open nothing.
        EXPECT_EQ(flurryEvents(), std::vector<std::string>{c.flurry});
        EXPECT_EQ(gaEvents(), std::vector<std::string>{c.ga});
    }
    EXPECT_EQ(openedAddresses(), "market://details?id=com.example.tandrel&reviewId=0\n")
        << "the three links are empty by default: only the store page opens";

    std::string error;
    // Set while the last page is already up, so the addresses must be read at the tap and not when
    // the page was built.
    ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::FACEBOOK_PAGE_URL, "https://facebook.example/quilvane", error));
    ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::WEB_SITE_URL, "https://quilvane.example/", error));
    tapThroughGate(*last().facebook());
    openedAddresses(); // one opener at a time, so they write in order
    tapThroughGate(*last().webSite());
    // The record runs from the start of the test, so the store address from the loop is still its
    // first line.
    EXPECT_EQ(openedAddresses(), "market://details?id=com.example.tandrel&reviewId=0\n"
                                 "https://facebook.example/quilvane\nhttps://quilvane.example/\n");
}

TEST_F(LastPageViewTest, HomeResetsTheBookAndReturnsToTheCover) {
    startApp();
    showLastPage();
    tapOn(*last().btnHome());
    // Checked before time advances: the book is reset by the tap itself, while the change of view
    // needs the 500 ms below.
    EXPECT_EQ(Book::instance().currentPageIndex(), -1) << "the next reading starts at page 1";
    backend->advanceMs(500);
    EXPECT_EQ(ViewController::instance().currentView()->name(), "coverView");
    EXPECT_TRUE(musicPlaying());
}

TEST_F(LastPageViewTest, TheActivityScreenLeadsHomeToo) {
    startApp();
    ViewController::instance().setView(ViewEnum::ACTIVITY);
    backend->advanceMs(500);
    const auto& home = ViewController::instance().activityView()->btnHome();
    ASSERT_TRUE(home->visible());
    // A visible control may still have no size, for instance without a picture, so the width is
    // checked as well.
    EXPECT_GT(home->width(), 0);
    tapOn(*home);
    backend->advanceMs(500);
    EXPECT_EQ(ViewController::instance().currentView()->name(), "coverView");
}

// A desktop has no store app: rate and review opens the store's web page.
TEST_F(LastPageViewTest, RateAndReviewOpensTheStoresWebPageWhereNothingTakesTheMarketsAddress) {
    startApp();
    showLastPage();
    const auto& rate = *last().grpFull()->getChildByName("retellAndReviewFull");
    tapThroughGate(rate);
    EXPECT_EQ(openedAddresses(), "https://play.google.com/store/apps/details?id=com.example.tandrel\n");
    std::string error;
    ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::STORE_PAGE_URL, "https://store.example/tandrel", error));
    tapThroughGate(rate);
    // The second tap uses the address just set in place of the built-in one; the first line stays
    // because the record accumulates.
    EXPECT_EQ(openedAddresses(), "https://play.google.com/store/apps/details?id=com.example.tandrel\nhttps://store.example/tandrel\n");
    bool askedForMarket = false;
    for (const auto& call : native.calls())
        askedForMarket |= call.function == "isSchemaPresent" && call.args[0].toText() == "market://";
    EXPECT_TRUE(askedForMarket);
}

TEST(BannersControllerTest, RateAndReviewLinkFollowsTheMarket) {
    // The settings are one shared instance, so they are reloaded at both ends; an address set by
    // an earlier test would upset the empty Nook result, and the one set here must not reach later
    // tests.
    DeploymentSettings::instance().reload();
    struct Case {
        const char* market;
        const char* link;
    };
    // Pure mapping from market to store-app address, without asking the device. Nook without a
    // setting and an unknown market both give an empty address.
    for (auto c : {Case{MarketsEnum::AMAZON, "amzn://apps/android?p=com.example.tandrel"},
                   Case{MarketsEnum::APPLE, "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=100000000&mt=8"},
                   Case{MarketsEnum::GOOGLE, "market://details?id=com.example.tandrel&reviewId=0"},
                   Case{MarketsEnum::NOOK, ""}, Case{MarketsEnum::SAMSUNG, "samsungapps://ProductDetail/com.example.tandrel"},
                   Case{"otherstore", ""}})
        EXPECT_EQ(BannersController::rateAndReviewTargetFor(c.market), c.link) << c.market;
    EXPECT_EQ(BannersController::getRateAndReviewTarget(), "https://play.google.com/store/apps/details?id=com.example.tandrel")
        << "nothing here takes market://";
    std::string error;
    ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::NOOK_STORE_URL, "https://nook.example/tandrel", error));
    EXPECT_EQ(BannersController::rateAndReviewTargetFor(MarketsEnum::NOOK), "https://nook.example/tandrel");
    // The web counterparts of the addresses above. For Nook one setting serves both functions, and
    // an unknown market stays empty here too.
    for (auto c : {Case{MarketsEnum::AMAZON, "https://www.amazon.com/gp/mas/dl/android?p=com.example.tandrel"},
                   Case{MarketsEnum::APPLE, "https://apps.apple.com/app/id100000000"},
                   Case{MarketsEnum::NOOK, "https://nook.example/tandrel"},
                   Case{MarketsEnum::SAMSUNG, "https://galaxystore.samsung.com/detail/com.example.tandrel"},
                   Case{"otherstore", ""}})
        EXPECT_EQ(BannersController::storeWebAddressFor(c.market), c.link) << c.market;
    // Each breaks one rule of a package id: no dot, an empty part between dots, a part starting
    // with a digit, and a space.
    for (const char* bad : {"com", "com..x", "1com.x", "com.x y"})
        EXPECT_FALSE(DeploymentSettings::isOfForm(DeploymentSettings::STORE_PACKAGE_ID, bad)) << bad;
    EXPECT_FALSE(DeploymentSettings::isOfForm(DeploymentSettings::FACEBOOK_PAGE_URL, "javascript:alert(1)"));
    // An https scheme is not enough: between the second and third slash there is no host.
    EXPECT_FALSE(DeploymentSettings::isOfForm(DeploymentSettings::FACEBOOK_PAGE_URL, "https:///path"));
    DeploymentSettings::instance().reload();
}
