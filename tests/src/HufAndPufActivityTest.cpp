// "Puff-striker" on the book's packaged pages 6 and 7 (whichever the page
// draws; the expectations follow its art): the tapping game, the blowing
// game by microphone levels and through the scripted capture, and leaving.
#include <gtest/gtest.h>
#include <map>
#include "ActivityGameFixture.h"
#include <map>
#include "component/book/Book.h"
#include "controller/MicrophoneController.h"
#include "controls/HufAndPufActivity.h"
#include "event/MicrophoneEvent.h"
#include "runtime/backend/headless/ScriptedCaptureDevice.h"
#include "runtime/media/Microphone.h"

class HufAndPufActivityTest : public ActivityGameFixture {
protected:
    // With a scripted microphone, or none.
    std::shared_ptr<HufAndPufActivity> openGame(bool microphone, int width = 1280, int height = 800) {
        if (microphone) {
            auto scripted = std::make_unique<rt::ScriptedCaptureDevice>();
            // The raw pointer is taken before the device is moved into the microphone, which owns
            // it from then on. It serves to push samples and must not be deleted or used after the
            // device is replaced.
            capture = scripted.get();
            rt::Microphone::instance().setCaptureDevice(std::move(scripted));
        }
        page = open<HufAndPufActivity>(width, height);
        return page;
    }
    // The page is drawn anew at each opening, so frames and object names are looked up by its name
    // instead of being written into the tests.
    const HufAndPufRules::PageArt& art() const { return HufAndPufRules::artOf(page->pageVO()->name()); }
    int pose() const { return page->wolf()->currentFrame(); }
    void pressControl() { tapOn(*page->readySteady()); }
    // Taps where the wolf is drawn and nothing lies over him (the control
    // stands in the middle of the scene), 50 ms apart, so each new pose is
    // drawn before the next tap finds him.
    void tapWolf(int times) {
        for (int i = 0; i < times; ++i) {
            // The spot is searched again for each tap, because a new pose can change both the
            // wolf's bounds and what he covers.
            const rt::Point spot = wolfSpot();
            backend->tap(spot.x, spot.y);
            backend->advanceMs(50);
        }
    }
    long long nowMs() const { return rt::toMs(rt::EventLoop::current().now()); }
    // Lets time pass up to `ms` after the moment `from`.
    void until(long long from, long long ms) { backend->advanceMs(from + ms - nowMs()); }
    // Tries a 19 x 19 grid inside the wolf's bounds, leaving out the edges, and returns the first
    // point where he is hit. A bounding box also holds gaps and covered parts, so its middle would
    // not do.
    rt::Point wolfSpot() {
        const rt::Bounds b = page->wolf()->boundsIn(&backend->stage());
        for (int row = 1; row < 20; ++row)
            for (int col = 1; col < 20; ++col) {
                const rt::Point p{b.x + b.width * col / 20, b.y + b.height * row / 20};
                const auto hit = backend->stage().objectUnder(p, 0);
                // The hit may be a part nested inside the wolf, so the parents are walked up until
                // he or the top is reached.
                for (const rt::DisplayObject* o = hit.get(); o; o = o->parent())
                    if (o == page->wolf().get()) return p;
            }
        // This marks the test as failed without stopping it; the caller goes on with a default
        // point.
        ADD_FAILURE() << "no spot of the wolf takes a tap";
        return {};
    }
    // Sends the level as the controller's own event, without capture or measuring, so a test can
    // name exact levels.
    static void level(int activity) {
        MicrophoneEvent e(MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY, activity);
        MicrophoneController::instance().dispatchEvent(e);
    }

    // Reads the object's own position and size within its parent and cuts fractions off, so it
    // does not give stage places.
    static std::string placeOf(const rt::DisplayObject& o) {
        return std::to_string(static_cast<int>(o.x())) + "," + std::to_string(static_cast<int>(o.y())) + " " +
               std::to_string(static_cast<int>(o.width())) + "x" + std::to_string(static_cast<int>(o.height()));
    }

    std::shared_ptr<HufAndPufActivity> page;
    rt::ScriptedCaptureDevice* capture = nullptr;
};

TEST_F(HufAndPufActivityTest, WithoutAMicrophoneTheTapControlAndTheTapsPreviewAreShown) {
    openGame(false);
    ASSERT_TRUE(page->pageVO());
    const std::string name = page->pageVO()->name();
    EXPECT_TRUE(name == "Page6" || name == "Page7") << name;
    EXPECT_FALSE(page->withMicrophone());
    EXPECT_EQ(page->readySteady()->name(), "ReadySteadyGO");
    EXPECT_EQ(page->readySteady()->currentFrame(), 1);
    EXPECT_EQ(lastPrompt(), "preview_huff_taps.mp3");
    // With no tap made, the wolf stands in the waiting frame of the page that was drawn.
    EXPECT_EQ(pose(), art().waitingFrame());
    EXPECT_EQ(page->house()->currentFrame(), 1);
    EXPECT_FALSE(page->house()->isPlaying());
    const auto b = page->readySteady()->boundsIn(&backend->stage());
    EXPECT_NEAR(b.x + b.width / 2, 640, 1);
    EXPECT_NEAR(b.y + b.height / 2, 400, 1);
    // The scene belongs to the book's page and is moved into the game's content for as long as the
    // game is open.
    EXPECT_TRUE(page->pageVO()->objectsWereCorrected());
    EXPECT_EQ(page->pageVO()->scene()->parent(), page->contentMC().get());
}

// At 1024 x 768 the scene is 1024 x 640 at y = 64: the wolf moves by
// -3.5 % of 768 and by 64 / 0.8 + 15, once in the run, as the book moves him.
TEST_F(HufAndPufActivityTest, ALentSceneNotShownYetIsFittedWithTheWolfMovedOnce) {
    // The app starts before any game is opened, so the wolves' places can be read while neither
    // scene has been fitted.
    startApp(1024, 768);
    std::map<std::string, rt::Point> before;
    // The indexes count from zero, so 5 and 6 are Page6 and Page7.
    for (int index : {5, 6}) {
        const auto& record = Book::instance().dataProvider()[static_cast<size_t>(index)];
        const auto wolf = record->scene()->childClip("wolf");
        before[record->name()] = {wolf->x(), wolf->y()};
    }
    // With two pages and four openings at least one page comes twice. A wolf moved again at each
    // opening would then be off by another 26.88 and 95.
    for (int opening = 0; opening < 4; ++opening) {
        // Disposing stops the game, and removing it hands the scene back to the book, so both come
        // before the next opening.
        if (page) page->dispose(), page->removeFromParent();
        openGame(false);
        const auto scene = page->pageVO()->scene();
        EXPECT_EQ(placeOf(*scene), "0,64 1024x640");
        const rt::Point was = before[page->pageVO()->name()];
        EXPECT_DOUBLE_EQ(page->wolf()->x(), was.x - 26.88) << page->pageVO()->name();
        EXPECT_DOUBLE_EQ(page->wolf()->y(), was.y + 95) << page->pageVO()->name();
    }
}

TEST_F(HufAndPufActivityTest, WithAMicrophoneOnHdTheLargeBlowControlIsShown) {
    openGame(true, 2560, 1600);
    EXPECT_TRUE(page->withMicrophone());
    EXPECT_EQ(page->readySteady()->name(), "ReadySteadyHD");
    // The width is fixed here because the HD control is a different, larger clip than the one at
    // 1280 x 800.
    EXPECT_EQ(page->readySteady()->width(), 720);
    EXPECT_EQ(lastPrompt(), "preview_huff.mp3");
}

TEST_F(HufAndPufActivityTest, TheTapCountGivesTheAward) {
    // Taps before pressing the control, during the countdown and in the game.
    struct Case {
        int before, during, inGame;
        const char* award;
    };
    // All taps count, whenever they were made. Up to 4 give the good award, 5 and 8 the great one,
    // 9 the excellent one, and 5 + 5 + 5 = 15 is reported as 12. No tap at all gives the award
    // without a number.
    const Case cases[] = {{0, 0, 0, "goodAward"},    {1, 1, 2, "goodAward 4"},       {2, 0, 3, "greatAward 5"},
                          {0, 4, 4, "greatAward 8"}, {3, 3, 3, "excellentAward 9"}, {5, 5, 5, "excellentAward 12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " " + std::to_string(c.during) + " " + std::to_string(c.inGame));
        if (page) page->dispose(), page->removeFromParent();
        openGame(false);
        tapWolf(c.before);
        pressControl();
        // Taken right after the press, because the later times are counted from here. Four taps in
        // the countdown use 200 ms, so until(pressed, 3500) then adds the remaining 3300.
        const long long pressed = nowMs();
        EXPECT_EQ(page->state(), "countdown");
        EXPECT_EQ(lastPrompt(), "ready_stady_go.mp3");
        EXPECT_TRUE(page->readySteady()->isPlaying());
        tapWolf(c.during);
        const int taps = c.before + c.during;
        // Taps before and during the countdown share one count, which picks the pose.
        EXPECT_EQ(pose(), taps ? art().pose(static_cast<unsigned>(taps)) : art().waitingFrame());
        until(pressed, 3500);
        EXPECT_EQ(page->state(), "playing");
        EXPECT_EQ(pose(), art().puffingBase) << "the countdown's end shows the base pose";
        EXPECT_EQ(page->tapsWithoutMicrophone(), static_cast<unsigned>(taps)) << "and keeps the count";
        tapWolf(c.inGame);
        // The game lasts 2500 ms after the countdown's 3500. One millisecond earlier nothing may
        // have been sent.
        until(pressed, 5999);
        EXPECT_EQ(completions->events().size(), 0u);
        until(pressed, 6000);
        EXPECT_EQ(awards(), c.award);
        EXPECT_EQ(pose(), art().waitingFrame());
        EXPECT_EQ(page->state(), "waiting");
    }
}

TEST_F(HufAndPufActivityTest, TheNextTappingGameCountsFromOneAndTheControlTakesOnePressAGame) {
    openGame(false);
    pressControl();
    const long long pressed = nowMs();
    backend->advanceMs(1000);
    // If this press restarted the countdown, the state at 3500 ms would not yet be "playing".
    pressControl(); // ignored: the countdown still ends 3500 ms after the first press
    until(pressed, 3500);
    EXPECT_EQ(page->state(), "playing");
    pressControl(); // ignored during the game: it would end twice
    tapWolf(2);
    until(pressed, 6000);
    EXPECT_EQ(awards(), "goodAward 2");
    // Waits well beyond a whole further game of 6000 ms, which would show up as a second
    // completion had an ignored press started one.
    backend->advanceMs(8000);
    EXPECT_EQ(completions->events().size(), 1u);

    page->refreshActivity();
    // After a finished game the counter stands at 1 and not at 0, so the 4 taps of the next game
    // are awarded as 5.
    EXPECT_EQ(page->tapsWithoutMicrophone(), 1u) << "not reset by the refresh";
    EXPECT_EQ(page->readySteady()->currentFrame(), 1);
    pressControl();
    const long long again = nowMs();
    until(again, 3500);
    tapWolf(4);
    until(again, 6000);
    EXPECT_EQ(awards(), "goodAward 2, greatAward 5");
}

TEST_F(HufAndPufActivityTest, BlowingLevelsGiveTheScoreThePoseAndTheAward) {
    struct Case {
        const char* name;
        std::vector<int> levels;
        const char* award;
        bool collapses;
    };
    // The scores fit the level divided by 8 and rounded down: 40 gives 5, 72 gives 9 and 100 gives
    // 12. For {100, 60, 24} the scores are 12, 7 and 3; the highest picks the award and the last
    // is reported. In {8, 15, 30} the first two score 1 and only 30, scoring 3, starts the game.
    const Case cases[] = {
        {"level 40: score 5", {40}, "greatAward 5", false},
        {"level 72: score 9, the house falls", {72}, "excellentAward 9", true},
        {"level 100: score 12", {100}, "excellentAward 12", true},
        {"12 fading to 3: the award of the strongest, the result of the last", {100, 60, 24}, "excellentAward 3", true},
        {"a soft start, then a blow", {8, 15, 30}, "goodAward 3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (page) page->dispose(), page->removeFromParent();
        openGame(true);
        pressControl();
        EXPECT_EQ(lastPrompt(), "ready_stady_blow.mp3");
        backend->advanceMs(3500);
        EXPECT_EQ(page->state(), "listening");
        // The capture begins when the countdown ends, and the game itself waits for a blow that is
        // strong enough.
        EXPECT_TRUE(rt::Microphone::instance().capturing());
        EXPECT_EQ(pose(), art().puffingBase);
        for (int l : c.levels) {
            level(l);
            // The pose follows each level, even one too soft to start the game.
            EXPECT_EQ(pose(), art().pose(HufAndPufRules::scoreOf(l))) << l;
        }
        EXPECT_EQ(page->state(), "playing");
        EXPECT_EQ(lastEffect(), "wind.mp3");
        for (const char* name : art().puffObjects) {
            EXPECT_TRUE(page->pageVO()->scene()->childClip(name)->isPlaying()) << name;
        }
        EXPECT_EQ(page->houseDestroyed(), c.collapses);
        // The levels were sent without time passing between them, so the 2500 ms of the game run
        // out exactly here.
        backend->advanceMs(2500);
        EXPECT_EQ(awards(), c.award);
        EXPECT_EQ(pose(), art().waitingFrame());
        level(100);
        EXPECT_EQ(pose(), art().waitingFrame()) << "no level reaches a finished game";
        EXPECT_TRUE(rt::Microphone::instance().capturing()) << "the screen stops the capture when the popup closes";
    }
}

TEST_F(HufAndPufActivityTest, BlowingSofterThanSixteenNeverStartsAGameAndTheHouseFallsOnce) {
    openGame(true);
    pressControl();
    backend->advanceMs(3500);
    for (int i = 0; i < 20; ++i) {
        // Levels 9 and 15 both stay under the 16 that starts a game, so 20 seconds of them leave
        // the page listening.
        level(i % 2 ? 15 : 9);
        backend->advanceMs(1000);
    }
    EXPECT_EQ(page->state(), "listening");
    EXPECT_EQ(completions->events().size(), 0u);

    // Level 80 scores 10, which starts the game and makes the house fall in the same step.
    level(80);
    const int collapse = art().collapseFrame;
    backend->advanceMs(500);
    const int fallen = page->house()->currentFrame();
    // After 500 ms the fall has moved past its first frame, so a restart would be visible as a
    // step back.
    EXPECT_GT(fallen, collapse);
    level(40);
    // Level 96 scores 12 and becomes both the strongest and the last blow, which gives the
    // "excellentAward 12" below.
    level(96);
    backend->advanceMs(1);
    EXPECT_GE(page->house()->currentFrame(), fallen) << "not started again";
    // With the 500 ms and 1 ms before, 2501 ms have passed since the game began, just over its
    // length.
    backend->advanceMs(2000);
    EXPECT_EQ(awards(), "excellentAward 12");

    // Unlike the tap counter, the blowing scores go back to zero, and the house stands again at
    // frame 1.
    page->refreshActivity();
    EXPECT_EQ(page->blowingScore(), 0u);
    EXPECT_EQ(page->maximumBlowingScore(), 0u);
    EXPECT_FALSE(page->houseDestroyed());
    EXPECT_EQ(page->house()->currentFrame(), 1);
    EXPECT_FALSE(page->house()->isPlaying());
    EXPECT_EQ(pose(), art().waitingFrame());
    EXPECT_EQ(page->readySteady()->currentFrame(), 1);
}

// Batches of samples through the scripted capture and the controller's
// measuring: the first batch sets the maximum (level 100), the others are
// measured against it.
TEST_F(HufAndPufActivityTest, AWholeBlowingGameThroughTheCaptureEndsWithTheStrongestBlowsAward) {
    openGame(true);
    pressControl();
    backend->advanceMs(3500);
    auto blow = [&](double mean) {
        std::vector<float> batch(512);
        // The samples alternate between plus and minus, so they average zero while their mean
        // strength is exactly the given value.
        for (size_t i = 0; i < batch.size(); ++i) batch[i] = static_cast<float>(i % 2 ? -mean : mean);
        capture->push(batch);
        // Time must pass after each push so that the batch is read and measured before the state
        // is checked.
        backend->advanceMs(46);
    };
    blow(0.05); // level 10
    EXPECT_EQ(page->state(), "listening");
    blow(0.3);  // level 60: score 7, the game starts
    EXPECT_EQ(page->state(), "playing");
    blow(0.2);  // level 40
    blow(0.1);  // level 20
    backend->advanceMs(2500);
    // The strongest blow, level 60 with score 7, earns the great award. The last one, level 20
    // with score 2, is the number reported.
    EXPECT_EQ(awards(), "greatAward 2");
}

TEST_F(HufAndPufActivityTest, LeavingStopsTheCountdownAndTheMicrophone) {
    openGame(true);
    pressControl();
    backend->advanceMs(1000);
    // The page is left 1000 ms into the countdown, and the 5000 ms below reach past its end at
    // 3500, where the capture would have begun.
    page->dispose();
    backend->advanceMs(5000);
    EXPECT_FALSE(rt::Microphone::instance().capturing()) << "no microphone activated";
    EXPECT_EQ(page->state(), "waiting");
    // A strong level would start a game on a page that was still listening.
    level(100);
    backend->advanceMs(5000);
    EXPECT_EQ(completions->events().size(), 0u);
    page->removeFromParent();
    EXPECT_EQ(page->pageVO()->scene()->parent(), nullptr) << "the scene went back to the book";

    // Left while listening: the capture stops half a second later.
    openGame(true);
    pressControl();
    backend->advanceMs(3500);
    ASSERT_TRUE(rt::Microphone::instance().capturing());
    // The capture is already running here, so leaving has to stop it, not merely prevent it.
    page->dispose();
    // The capture is still on at 499 ms and off at 500, which fixes the delay to the millisecond.
    backend->advanceMs(499);
    EXPECT_TRUE(rt::Microphone::instance().capturing());
    backend->advanceMs(1);
    EXPECT_FALSE(rt::Microphone::instance().capturing());
    level(100);
    EXPECT_EQ(page->state(), "waiting");

    // Left mid-game in taps: no completion afterwards.
    page->removeFromParent();
    openGame(false);
    pressControl();
    backend->advanceMs(4000);
    page->dispose();
    backend->advanceMs(5000);
    EXPECT_EQ(completions->events().size(), 0u);
}
