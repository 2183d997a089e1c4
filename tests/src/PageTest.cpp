// The interactive page on made-up art for pages 5, 6 and 9 (plain boxes
// named as their scripts name them, so the rules are tested whatever the
// packaged art is), and on the packaged page 1.
#include <gtest/gtest.h>
#include <map>
#include "BookViewFixture.h"
#include "controller/AnimationController.h"
#include "controller/MicrophoneController.h"
#include "controls/PullImage.h"
#include "event/MicrophoneEvent.h"
#include "runtime/backend/headless/ScriptedCaptureDevice.h"
#include "runtime/media/Microphone.h"

namespace fs = std::filesystem;

class PageTest : public BookViewFixture {
protected:
    // An install folder: the packaged data, sounds and registry, and pages 5,
    // 6 and 9 of boxes of 60 x 60 in a row (a 300-frame clip each, stopping
    // at 10, 20 and 300); page 5's houses stand at the right.
    void SetUp() override {
        BookViewFixture::SetUp();
        const fs::path real = rt::AppFolders::instance().installFolder(), install = storage / "install";
        fs::create_directories(install / "assets/images/clips");
        // Data and sounds by link; pictures copied, since only the install folder's own reach the SVG reader.
        for (const char* d : {"data", "sound"}) fs::create_directory_symlink(real / "assets" / d, install / "assets" / d);
        fs::copy(real / "assets/images/registry", install / "assets/images/registry");
        writePage(install, 5, {"wolf", "pig1", "pig2", "pig3", "house_brick", "house_wood", "house_soloma"});
        writePage(install, 6, {"wolf", "house", "chuchelo"});
        writePage(install, 9, {"balls", "book", "tortilla", "ball", "clock", "zvonok", "drova", "pig1", "pig2", "pig3",
                               "statuya", "wolfnatrube", "kryshka", "door", "vaza", "kotel", "lamp"});
        rt::AppFolders::instance().setInstallFolder(install);
    }
    // Objects stand in a row unless placed.
    static void writePage(const fs::path& install, int n, std::vector<std::string> names,
                          const std::map<std::string, rt::Point>& placed = {}) {
        const fs::path dir = install / "assets/images/clips" / ("page" + std::to_string(n));
        fs::create_directories(dir);
        std::ofstream(dir / "box.svg") << "<svg xmlns='http://www.w3.org/2000/svg' width='60' height='60'>"
                                          "<rect width='60' height='60' fill='#c00'/></svg>";
        std::ofstream(dir / "box.clip.json")
            << R"({"format": "tandrel-clip/1", "size": [60, 60], "frames": 300, "stops": [10, 20, 300], "autoplay": false,
                   "pictures": {"box": "box.svg"}, "children": [{"name": "box", "picture": "box"}]})";
        std::string children, tracks;
        for (size_t i = 0; i < names.size(); ++i) {
            const bool house = names[i].rfind("house_", 0) == 0;
            int x = house ? 1000 : 20 + 70 * static_cast<int>(i), y = house ? 100 + 160 * static_cast<int>(i - 4) : 600;
            if (auto at = placed.find(names[i]); at != placed.end()) {
                x = static_cast<int>(at->second.x);
                y = static_cast<int>(at->second.y);
            }
            children += (i ? "," : "") + std::string(R"({"name": ")") + names[i] + R"(", "clip": "box.clip.json"})";
            tracks += (i ? "," : "") + std::string("\"") + names[i] + R"(": [{"frame": 1, "x": )" + std::to_string(x) +
                      ", \"y\": " + std::to_string(y) + "}]";
        }
        std::ofstream(dir / ("Page" + std::to_string(n) + "Scene.clip.json"))
            << R"({"format": "tandrel-clip/1", "size": [1280, 800], "frames": 1, "children": [)" << children
            << R"(], "tracks": {)" << tracks << "}}";
        std::ofstream(dir / ("Page" + std::to_string(n) + "BG.clip.json"))
            << R"({"format": "tandrel-clip/1", "size": [1440, 900], "frames": 1, "children": []})";
    }
    // Frame, "+" playing, "-" hidden, "*" takes taps.
    std::string look(const std::string& name) {
        auto o = object(name);
        return std::to_string(o->currentFrame()) + (o->isPlaying() ? "+" : "") + (o->visible() ? "" : "-") +
               (page().tappable().count(name) ? "*" : "");
    }
    rt::Point centreOf(const std::string& name) {
        const rt::Bounds b = object(name)->boundsIn(&backend->stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

TEST_F(PageTest, TapRulesOfPages5And9) {
    struct Case {
        int page;
        const char* tapped;
        std::vector<std::pair<const char*, const char*>> after; // object, look()
    };
    const Case cases[] = {
        // The wolf plays its sound, starts the pigs from frame 1 and itself again.
        {5, "wolf", {{"wolf", "1+*"}, {"pig1", "1+*"}, {"pig2", "1+*"}, {"pig3", "1+*"}, {"house_wood", "1"}}},
        {5, "house_brick", {{"house_brick", "1"}}}, // not clicked
        {9, "wolfnatrube", {{"wolfnatrube", "132+"}, {"door", "1-*"}, {"kotel", "1-*"}, {"kryshka", "1-"}}},
        {9, "kotel", {{"kotel", "21+*"}, {"door", "1*"}}}, // its dependency names itself: no restart from 1
        {9, "kryshka", {{"kryshka", "1"}}},              // one-tap and not clicked: no tap at all
        {9, "lamp", {{"lamp", "2+*"}}},                  // toggled on: plays from frame 2
        {9, "clock", {{"clock", "1+*"}}},
    };
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Page") + std::to_string(c.page) + " " + c.tapped);
        showPage(c.page - 1);
        tapOn(object(c.tapped));
        for (const auto& [name, expected] : c.after) EXPECT_EQ(look(name), expected) << name;
    }
    // A tap while the object plays is ignored; the next showing brings everything back.
    showPage(8);
    tapOn(object("wolfnatrube"));
    tapOn(object("wolfnatrube"));
    EXPECT_EQ(look("wolfnatrube"), "132+");
    showPage(8);
    EXPECT_EQ(look("wolfnatrube"), "1*");
    EXPECT_EQ(look("door"), "1*");
}

TEST_F(PageTest, ToggleRulesSwitchOnAndOffAndLastTheRun) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    auto page9 = Book::instance().dataProvider()[8];
    page9->setToggleIntercticeObjects({{"ball", "0"}});
    showPage(8);
    tapOn(object("ball"));
    EXPECT_EQ(look("ball"), "2+*");
    backend->advanceMs(1000); // stops at frame 10
    tapOn(object("ball"));
    EXPECT_EQ(look("ball"), "1*");
    tapOn(object("ball"));
    EXPECT_EQ(page9->toggleIntercticeObjects()[0].state, "1");
    showPage(8);
    EXPECT_EQ(page9->toggleIntercticeObjects()[0].state, "1") << "the state is the page's, for the run";
}

TEST_F(PageTest, InAutoplayTapsAndDragsDoNothingButObjectsStillStartAtFrame1) {
    openBook(BookPlayMode::AUTOPLAY);
    Book::instance().setCurrentPageIndex(3);
    view().next();
    backend->advanceMs(250); // built; its script starts when the loading screen is down
    EXPECT_FALSE(object("wolf")->visible()) << "the script shows the wolf";
    for (const char* name : {"pig1", "pig2", "pig3"}) EXPECT_EQ(look(name), "1*");
    const rt::Point p = centreOf("pig1");
    backend->pointerDown(p.x, p.y);
    backend->pointerMove(1030, 450);
    backend->pointerUp(1030, 450);
    page().tapObject("pig2");
    EXPECT_EQ(look("pig1"), "1*");
    EXPECT_EQ(look("pig2"), "1*");
    EXPECT_FALSE(page().dragging());
}

TEST_F(PageTest, Page5sPigsGoHomeWhenDroppedOnTheirHouses) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    showPage(4);
    EXPECT_TRUE(object("wolf")->visible());
    const rt::Point home1 = {object("pig1")->x(), object("pig1")->y()};
    // pig1 onto the straw house (the third house, at y 420 to 480).
    rt::Point p = centreOf("pig1");
    backend->pointerDown(p.x, p.y);
    EXPECT_TRUE(page().dragging());
    backend->pointerMove(1030, 450);
    EXPECT_EQ(object("pig1")->x(), 1000) << "centred on the finger";
    backend->pointerUp(1030, 450);
    EXPECT_FALSE(object("pig1")->visible());
    EXPECT_TRUE(object("house_soloma")->isPlaying());
    // pig2 dropped on the wrong house slides back in 0.5 s.
    p = centreOf("pig2");
    const rt::Point home2 = {object("pig2")->x(), object("pig2")->y()};
    backend->pointerDown(p.x, p.y);
    backend->pointerMove(1030, 450);
    backend->pointerUp(1030, 450);
    EXPECT_EQ(look("pig2"), "1*");
    backend->advanceMs(250);
    EXPECT_NE(object("pig2")->x(), home2.x);
    backend->advanceMs(260);
    EXPECT_EQ(object("pig2")->x(), home2.x);
    EXPECT_EQ(object("pig2")->y(), home2.y);
    // A press and release without moving: a drop outside, then a tap.
    p = centreOf("pig3");
    backend->pointerDown(p.x, p.y);
    backend->pointerUp(p.x, p.y);
    EXPECT_EQ(look("pig3"), "1+*") << "played from frame 1 after the drop";
    // Showing page 5 again brings the pigs back to their places.
    showPage(4);
    EXPECT_TRUE(object("pig1")->visible());
    EXPECT_EQ(object("pig1")->x(), home1.x);
    EXPECT_EQ(object("pig1")->y(), home1.y);
}

TEST_F(PageTest, Page5sPullTabLeavesAPigSlidingHome) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    showPage(4);
    const rt::Point home = {object("pig2")->x(), object("pig2")->y()};
    rt::Point p = centreOf("pig2");
    backend->pointerDown(p.x, p.y);
    backend->pointerMove(600, 300);
    backend->pointerUp(600, 300);
    backend->advanceMs(200);
    tapOn(page().cloud()->pullArea());
    backend->advanceMs(400);
    EXPECT_EQ(object("pig2")->x(), home.x) << "the tab stops only the cloud's slides";
    EXPECT_EQ(object("pig2")->y(), home.y);

}

TEST_F(PageTest, Page5sPigIsDroppedOnlyAfterARealDrag) {
    // pig1 stands on the straw house's drop area: presses and releases with
    // a move too small to be a drag leave it standing; a real drag drops it.
    // (The pigs over the houses, as the finger finds them.)
    writePage(rt::AppFolders::instance().installFolder(), 5,
              {"wolf", "house_brick", "house_wood", "house_soloma", "pig1", "pig2", "pig3"},
              {{"house_brick", {1000, 100}}, {"house_wood", {1000, 260}}, {"house_soloma", {1000, 420}}, {"pig1", {1000, 420}}});
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    showPage(4);
    auto pig = object("pig1"), house = object("house_soloma");
    ASSERT_EQ(pig->x(), house->x());
    const double small = Page::DRAG_START_FRACTION * backend->stage().stageWidth() * 0.8;
    const rt::Point p = centreOf("pig1");
    for (double dx : {0.0, small}) {
        SCOPED_TRACE(dx);
        backend->pointerDown(p.x, p.y);
        backend->pointerMove(p.x + dx, p.y);
        backend->pointerUp(p.x + dx, p.y);
        EXPECT_TRUE(pig->visible()) << "not dropped";
        EXPECT_FALSE(house->isPlaying());
        EXPECT_EQ(pig->x(), house->x()) << "not moved";
    }
    backend->pointerDown(p.x, p.y);
    backend->pointerMove(p.x + 40, p.y);
    backend->pointerMove(p.x, p.y);
    backend->pointerUp(p.x, p.y);
    EXPECT_FALSE(pig->visible()) << "dragged, then dropped on its house";
    EXPECT_TRUE(house->isPlaying());
}

// Where the scene is scaled and shifted on the stage (1024 x 768: 0.8 and 64
// down; 2560 x 1440: 1.8 and 128 across), a drop just inside a house's edge
// counts and one just outside does not: the drop point is taken in the
// scene's own coordinates, not the stage's.
TEST_F(PageTest, Page5sDropNearAHouseEdgeCountsWhereTheSceneIsShifted) {
    for (auto [width, height] : {std::pair{1024, 768}, std::pair{2560, 1440}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        openBook(BookPlayMode::LISTEN_AND_PLAY, width, height);
        showPage(4);
        auto pig = object("pig1"), house = object("house_soloma");
        const rt::Bounds edge = house->boundsIn(&backend->stage());
        ASSERT_TRUE(edge.x != 1000 || edge.y != 420) << "the scene is shifted at this size";
        const auto dropAt = [&](double x, double y) {
            const rt::Point p = centreOf("pig1");
            backend->pointerDown(p.x, p.y);
            backend->pointerMove(x, y);
            backend->pointerUp(x, y);
        };
        dropAt(edge.x - 3, edge.y + edge.height / 2);
        EXPECT_TRUE(pig->visible()) << "just outside the house";
        EXPECT_FALSE(house->isPlaying());
        backend->advanceMs(600); // slid back
        dropAt(edge.x + 3, edge.y + edge.height / 2);
        EXPECT_FALSE(pig->visible()) << "just inside the house";
        EXPECT_TRUE(house->isPlaying());
        TearDown();
        SetUp();
    }
}

class PageOnPackagedArtTest : public BookViewFixture {};

TEST_F(PageOnPackagedArtTest, PagesAreFittedOnceARun) {
    openBook(BookPlayMode::LISTEN_AND_PLAY, 1024, 768);
    auto page1 = Book::instance().dataProvider()[0];
    EXPECT_TRUE(page1->objectsWereCorrected());
    // Contain: 1024 wide, 640 high, 64 down; cover: 1229 x 768 for the 1440 x 900 background.
    EXPECT_EQ(page1->scene()->x(), 0);
    EXPECT_EQ(page1->scene()->y(), 64);
    EXPECT_EQ(page1->scene()->width(), 1024);
    EXPECT_EQ(page1->background()->width(), 1228);
    EXPECT_EQ(page1->background()->x(), -102);
    EXPECT_EQ(Page::containRect(1280, 1024, 1280, 800).y, 112);
    EXPECT_EQ(Page::coverRect(2560, 1600, 1440, 900).width, 2560);
    page1->scene()->setX(7); // a later fitting would put it back
    showPage(1);
    showPage(0);
    EXPECT_EQ(page1->scene()->x(), 7);
}

TEST_F(PageOnPackagedArtTest, Page5sPigsStartClearOfTheirHousesAndATapOnEachLeavesHimStanding) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    showPage(4);
    for (const auto& rule : page().pageVO()->dragAndDropObject()) {
        SCOPED_TRACE(rule.object);
        auto pig = object(rule.object), house = object(rule.target);
        const rt::Bounds p = pig->boundsIn(&backend->stage()), h = house->boundsIn(&backend->stage());
        EXPECT_TRUE(p.x >= h.x + h.width || p.x + p.width <= h.x || p.y >= h.y + h.height || p.y + p.height <= h.y)
            << "his frame overlaps his house's drop area";
        tapOn(pig);
        EXPECT_TRUE(pig->visible());
        EXPECT_FALSE(house->isPlaying());
    }
}

TEST_F(PageOnPackagedArtTest, ClearingThePageStopsTheCloudsSlide) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    tapOn(page().cloud()->pullArea());
    backend->advanceMs(200);
    const double y = page().textSection()->y();
    page().clearPage();
    backend->advanceMs(400);
    EXPECT_EQ(page().textSection()->y(), y) << "no slide outlives its page";
}

TEST_F(PageOnPackagedArtTest, TheCloudKeepsItsStateInOneLineModesAndIsDownInReadMyself) {
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    const double cloudHeight = page().cloud()->height();
    EXPECT_EQ(cloudHeight, 200) << "a quarter of the stage";
    EXPECT_EQ(page().hiddenOffset(), -120);
    tapOn(page().cloud()->pullArea());
    EXPECT_FALSE(PlayModeController::instance().isCloudShowed());
    backend->advanceMs(200);
    EXPECT_NEAR(page().textSection()->y(), -60, 0.1) << "halfway through the 0.4 s slide";
    backend->advanceMs(200);
    EXPECT_EQ(page().textBackContainer()->y(), -120);
    showPage(1);
    backend->advanceMs(400);
    EXPECT_EQ(page().textBackContainer()->y(), -120) << "still up on the next page";
    tapOn(page().cloud()->pullArea());
    backend->advanceMs(400);
    EXPECT_EQ(page().textBackContainer()->y(), 0);
    tapOn(page().cloud()->pullArea());
    backend->advanceMs(400);
    PlayModeController::instance().setPlayMode(BookPlayMode::READ_MYSELF);
    showPage(2);
    backend->advanceMs(400);
    EXPECT_TRUE(PlayModeController::instance().isCloudShowed()) << "always down in Read myself";
    EXPECT_EQ(page().textBackContainer()->y(), 0);
    EXPECT_EQ(page().cloud()->width(), 0.85 * 1280);
    EXPECT_EQ(page().hiddenOffset(), -612);
}

// Through the real measure: the page starts the capture, a loud batch from
// the device taps the wolf, one while he plays does nothing, and the next
// page without a wolf stops the capture half a second later.
TEST_F(PageTest, ABlowIntoTheMicrophoneOnPage6MakesTheWolfBlowAndPage5StopsTheCapture) {
    auto scripted = std::make_unique<rt::ScriptedCaptureDevice>();
    auto* device = scripted.get();
    rt::Microphone::instance().setCaptureDevice(std::move(scripted));
    openBook(BookPlayMode::LISTEN_AND_PLAY);
    showPage(5);
    ASSERT_TRUE(MicrophoneController::instance().microphone().capturing());
    const auto batch = [&](float level) {
        device->push(std::vector<float>(512, level));
        backend->advanceMs(0);
    };
    batch(0.2f); // level 40
    EXPECT_EQ(look("house"), "1*");
    batch(0.3f); // level 60
    EXPECT_EQ(look("house"), "79+*");
    backend->advanceMs(100);
    ASSERT_TRUE(object("wolf")->isPlaying());
    batch(0.45f); // level 90, while the wolf blows
    EXPECT_GT(object("house")->currentFrame(), 79) << "the blow while the wolf plays is ignored";
    backend->advanceMs(500);
    ASSERT_FALSE(object("wolf")->isPlaying());
    batch(0.45f); // level 90 is no change of more than 5: not announced again
    batch(0.1f);  // level 20
    batch(0.45f);
    EXPECT_EQ(look("house"), "79+*");

    showPage(4); // the turn takes longer than the 500 ms
    EXPECT_FALSE(MicrophoneController::instance().microphone().capturing());
}

TEST_F(PageTest, BlowingAtPage6MakesTheWolfBlowWhereThereIsAMicrophone) {
    for (bool microphone : {true, false}) {
        SCOPED_TRACE(microphone);
        rt::Microphone::instance().setCaptureDevice(std::make_unique<rt::ScriptedCaptureDevice>(microphone));
        openBook(BookPlayMode::LISTEN_AND_PLAY);
        showPage(5);
        MicrophoneEvent soft(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, 50);
        MicrophoneController::instance().dispatchEvent(soft);
        EXPECT_EQ(look("house"), "1*");
        MicrophoneEvent blow(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, 51);
        MicrophoneController::instance().dispatchEvent(blow);
        EXPECT_EQ(look("house"), microphone ? "79+*" : "1*") << "the wolf's dependency";
        showPage(6);
        backend->advanceMs(1000);
        showPage(5);
        page().clearPage();
        MicrophoneController::instance().dispatchEvent(blow);
        EXPECT_EQ(object("house")->currentFrame(), 1) << "cleared: no longer listening";
        TearDown();
        SetUp();
    }
}
