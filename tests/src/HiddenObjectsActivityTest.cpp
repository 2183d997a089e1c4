// "Smart detective" on the packaged room: the preview, the tap rules of the
// pairs, the one completion and the refresh.
#include <gtest/gtest.h>
#include "ActivityGameFixture.h"
#include "controls/HiddenObjectsActivity.h"
#include "enum/AwardType.h"

class HiddenObjectsActivityTest : public ActivityGameFixture {
protected:
    void SetUp() override {
        ActivityGameFixture::SetUp();
        // Each test therefore begins at the start of the preview, with no time passed.
        page = open<HiddenObjectsActivity>();
    }
    rt::TimelineClipPtr object(const std::string& name) { return page->scene()->childClip(name); }
    // Frame, "*" while it takes taps; "-" hidden.
    std::string look(const std::string& name) {
        // For example "1*-" is an untouched object that is still hidden, "2*" a selected one, and
        // "3" a found one that takes no more taps.
        auto o = object(name);
        return std::to_string(o->currentFrame()) + (page->takesTaps(name) ? "*" : "") + (o->visible() ? "" : "-");
    }
    // Hands the object straight to the page without a hit test on the stage, so it also works
    // while the objects are hidden during the preview.
    void tap(const std::string& name) { page->tapObject(object(name)); }
    // From the preview to the game, as the child gets there.
    void play() {
        // 8000 ms is enough for the help to start at 3000 ms and reach the frame that shows the
        // play button.
        backend->advanceMs(8000);
        ASSERT_TRUE(page->btnPlayActivity()->visible());
        tapOn(*page->btnPlayActivity());
    }

    std::shared_ptr<HiddenObjectsActivity> page;
};

TEST_F(HiddenObjectsActivityTest, ThePreviewShowsThePlayButtonWhenTheHelpReachesItsFrame) {
    auto help = object("help");
    EXPECT_EQ(lastPrompt(), "preview_smart_detective.mp3");
    // The object already accepts taps at frame 1 but stays invisible until play is pressed.
    EXPECT_EQ(look("kryshka"), "1*-");
    EXPECT_FALSE(page->btnPlayActivity()->visible());
    EXPECT_EQ(page->lblCount()->text(), "0/6 were detected");
    // The button's middle is expected at the middle of the 1280 x 800 stage, within one pixel.
    const auto b = page->btnPlayActivity()->boundsIn(&backend->stage());
    EXPECT_NEAR(b.x + b.width / 2, 640, 1);
    EXPECT_NEAR(b.y + b.height / 2, 400, 1);

    // Together with the 10 ms below this pins the start of the help to 3000 ms: at 2990 it still
    // rests on frame 1.
    backend->advanceMs(2990);
    EXPECT_FALSE(help->isPlaying());
    EXPECT_EQ(help->currentFrame(), 1);
    backend->advanceMs(10);
    EXPECT_TRUE(help->isPlaying());
    while (help->currentFrame() < HiddenObjectsActivity::HELP_PLAY_BUTTON_FRAME - 1) backend->advanceMs(10);
    // The clip is stepped by 10 ms up to the frame before the button's, which proves that the
    // button does not come early.
    EXPECT_FALSE(page->btnPlayActivity()->visible());
    while (help->currentFrame() < HiddenObjectsActivity::HELP_PLAY_BUTTON_FRAME) backend->advanceMs(10);
    EXPECT_TRUE(page->btnPlayActivity()->visible());

    // Pressing play ends the preview: the help and the button go, and the objects become visible.
    tapOn(*page->btnPlayActivity());
    EXPECT_FALSE(help->visible());
    EXPECT_FALSE(page->btnPlayActivity()->visible());
    EXPECT_EQ(look("kryshka"), "1*");
    EXPECT_EQ(lastEffect(), "click.mp3");
}

TEST_F(HiddenObjectsActivityTest, TapRulesOfThePairs) {
    // A step: an object's name to tap, or "+N" to let N ms pass.
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        std::vector<std::pair<const char*, const char*>> looks;
        const char* counter;
        const char* effect;
    };
    // Frames 1, 2 and 3 stand for untouched, selected and found. A wrong pair returns to frame 1
    // after 1000 ms, but taps go on during that second. In "lamp", "book", "+500", "ball" the lamp
    // is still the selection, so the ball completes it; the reset due 500 ms later then has only
    // the book to turn back.
    const Case cases[] = {
        {"the same object twice stays selected", {"lamp", "lamp"}, {{"lamp", "2*"}}, "0/6 were detected", ""},
        {"lamp then ball", {"lamp", "ball"}, {{"lamp", "3"}, {"ball", "3"}}, "1/6 were detected", "puzzle_correct_drop.mp3"},
        {"ball then lamp", {"ball", "lamp"}, {{"lamp", "3"}, {"ball", "3"}}, "1/6 were detected", "puzzle_correct_drop.mp3"},
        {"a wrong pair shows selected for 999 ms", {"lamp", "book", "+999"}, {{"lamp", "2*"}, {"book", "2*"}},
         "0/6 were detected", "puzzle_drop.mp3"},
        {"and goes back at 1000 ms", {"lamp", "book", "+1000"}, {{"lamp", "1*"}, {"book", "1*"}}, "0/6 were detected",
         "puzzle_drop.mp3"},
        {"the third tap within the second finds the first's partner", {"lamp", "book", "+500", "ball"},
         {{"lamp", "3"}, {"ball", "3"}, {"book", "2*"}}, "1/6 were detected", "puzzle_correct_drop.mp3"},
        {"and the reset then returns only the second", {"lamp", "book", "+500", "ball", "+500"},
         {{"lamp", "3"}, {"ball", "3"}, {"book", "1*"}}, "1/6 were detected", "puzzle_correct_drop.mp3"},
        {"found objects take no taps", {"lamp", "ball", "lamp", "zvonok"}, {{"lamp", "3"}, {"zvonok", "2*"}},
         "1/6 were detected", "puzzle_correct_drop.mp3"},
        // The second object of a wrong pair found with its own partner before
        // the reset: the reset leaves it found.
        {"a late reset leaves a pair found meanwhile", {"lamp", "book", "+200", "ball", "book", "zvonok", "+800"},
         {{"book", "3"}, {"zvonok", "3"}}, "2/6 were detected", "puzzle_correct_drop.mp3"},
        // A new selection made before a late reset stays selected.
        {"a late reset leaves a new selection", {"lamp", "book", "+200", "ball", "door", "+800"},
         {{"door", "2*"}, {"book", "1*"}}, "1/6 were detected", "puzzle_correct_drop.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->refreshActivity();
        // A wrong pair's reset is due after 1000 ms, so 2000 ms outlasts it.
        backend->advanceMs(2000); // no reset of the case before is left
        SoundEffectController::instance().stop();
        // The last effect stays readable after stop(), so a case that expects silence compares
        // with this name instead of with an empty text.
        const std::string before = lastEffect();
        for (const auto& step : c.steps) {
            // "+500" is cut to "500" and passed as time; a step without the sign is an object's
            // name.
            if (step[0] == '+') backend->advanceMs(std::stoll(step.substr(1)));
            else tap(step);
        }
        for (const auto& [name, expected] : c.looks) EXPECT_EQ(look(name), expected) << name;
        EXPECT_EQ(page->lblCount()->text(), c.counter);
        if (*c.effect) EXPECT_EQ(lastEffect(), c.effect);
        else EXPECT_EQ(lastEffect(), before) << "no effect";
    }
}

TEST_F(HiddenObjectsActivityTest, TheSixthPairSendsOneExcellentAwardBeforeItsSoundAndTheRefreshStartsAgain) {
    play();
    std::string effectAtCompletion;
    page->addEventListener(ActivityGameEvent::ACTIVITY_COMPLETED, [&](rt::Event&) { effectAtCompletion = lastEffect(); });
    // The names are in pairs, one after the other: ten taps find five pairs, and the eleventh
    // selects "kotel", leaving its partner "tortilla" for the decisive tap.
    const char* order[] = {"pig1", "statuya", "zvonok", "book", "lamp", "ball", "door", "drova", "kryshka", "wolfnatrube", "kotel"};
    for (const char* name : order) tap(name);
    EXPECT_EQ(page->lblCount()->text(), "5/6 were detected");
    EXPECT_EQ(completions->events().size(), 0u);
    // The click serves as a marker. If the pair's sound were played before the completion, the
    // listener would record puzzle_correct_drop.mp3 instead of click.mp3.
    SoundEffectController::instance().playClick();
    tap("tortilla");
    EXPECT_EQ(awards(), AwardType::EXCELLENT_AWARD);
    EXPECT_EQ(effectAtCompletion, "click.mp3") << "the pair's sound comes after the completion";
    EXPECT_EQ(lastEffect(), "puzzle_correct_drop.mp3");
    EXPECT_EQ(page->lblCount()->text(), "6/6 were detected");
    // Further taps on found objects, and time passing, must not send the completion a second time.
    tap("tortilla");
    tap("statuya");
    backend->advanceMs(2000);
    EXPECT_EQ(completions->events().size(), 1u);

    page->refreshActivity();
    EXPECT_EQ(page->lblCount()->text(), "0/6 were detected");
    for (const auto& pair : HiddenObjectPairs::pairs())
        for (const char* name : {pair.object, pair.partner}) EXPECT_EQ(look(name), "1*") << name;
    EXPECT_TRUE(object("help")->visible());
    EXPECT_TRUE(page->btnPlayActivity()->visible());
    EXPECT_FALSE(object("help")->isPlaying()) << "the preview does not run again";

    // A second game finds its pairs anew and completes once more.
    tapOn(*page->btnPlayActivity());
    for (const auto& pair : HiddenObjectPairs::pairs()) {
        tap(pair.object);
        tap(pair.partner);
    }
    EXPECT_EQ(awards(), "excellentAward, excellentAward");
}

// A tap at the middle of each object reaches it (as a scripted tap by name does).
TEST_F(HiddenObjectsActivityTest, EveryObjectTakesARealTapAtItsMiddle) {
    // The objects must be visible for this, since these taps go through the stage and reach
    // whatever lies on top at the point.
    play();
    for (const auto& pair : HiddenObjectPairs::pairs()) {
        tapOn(*object(pair.object));
        tapOn(*object(pair.partner));
        // If another object covered the middle, it would get the tap and the pair would not both
        // reach frame 3.
        EXPECT_EQ(look(pair.object) + " " + look(pair.partner), "3 3") << pair.object;
    }
    EXPECT_EQ(awards(), AwardType::EXCELLENT_AWARD);
}

TEST_F(HiddenObjectsActivityTest, DisposingCancelsThePreviewAndThePendingResets) {
    // A wrong pair leaves a reset pending while the preview is still waiting to start, so
    // disposing has both timers to cancel.
    tap("lamp");
    tap("book");
    page->dispose();
    // Long enough for both the help's start at 3000 ms and the reset at 1000 ms to have run, had
    // they survived.
    backend->advanceMs(8000);
    EXPECT_EQ(object("help")->currentFrame(), 1);
    EXPECT_FALSE(object("help")->isPlaying());
    EXPECT_FALSE(page->btnPlayActivity()->visible());
    // The star is gone as well: a disposed page's objects take no taps.
    EXPECT_EQ(look("lamp"), "2") << "the reset did not run on a disposed page";
    // The ball is the partner of the lamp, which still shows as selected, so this tap would find a
    // pair if the page still listened.
    tap("ball");
    EXPECT_EQ(page->pairs().foundCount(), 0);
    EXPECT_EQ(completions->events().size(), 0u);
}
