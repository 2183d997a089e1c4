// Hints on the packaged page 1 (the three brothers) on virtual time: when
// they come, over what, and when they do not.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include "BookViewFixture.h"
#include "component/book/PageHints.h"

// Measures the hints by sampling: a test opens page 1, steps the clock in fixed steps, and notes
// when sparkles appear on the hint layer and over which pigs.
class PageHintsTest : public BookViewFixture {
protected:
    // The resolution of the measured times: a twinkle is seen at the first step at or after its
    // start, so expected times are multiples of 50.
    static constexpr long long STEP_MS = 50;

    // The book opened in a mode, up to the moment the page view starts page 1
    // (the hints' count begins there in "Listen and play").
    void openAtStart(const char* mode) {
        startApp();
        PlayModeController::instance().setPlayMode(mode);
        ViewController::instance().setView(ViewEnum::PAGE);
        // Small steps keep the clock's zero within 10 ms of the page's real start. The limit turns
        // a page that never starts into a failure instead of an endless loop.
        for (int waited = 0; !pageStarted(); waited += 10) {
            ASSERT_LT(waited, 3000) << "page 1 never started";
            backend->advanceMs(10);
        }
    }
    // The loading screen's fade ends by starting the page.
    bool pageStarted() { return page().pageVO() && view().loadingScreen()->alpha() == 0; }
    std::vector<rt::DisplayObjectPtr> sparkles() {
        std::vector<rt::DisplayObjectPtr> out;
        for (const auto& c : page().hintLayer()->children())
            if (c->name() == PageHints::SPARKLE_NAME) out.push_back(c);
        return out;
    }
    // Steps time to `untilMs` (from the page's start, counted in `clockMs`)
    // and returns when each twinkle began; `each` runs at every step.
    std::vector<long long> twinkles(long long& clockMs, long long untilMs, const std::function<void()>& each = {}) {
        std::vector<long long> began;
        // A twinkle already showing when the call begins is not counted again, so a test can split
        // one timeline over several calls.
        bool shown = !sparkles().empty();
        // The clock belongs to the caller and carries on between calls; time advanced in any other
        // way would not be in it.
        for (; clockMs < untilMs; clockMs += STEP_MS) {
            backend->advanceMs(STEP_MS);
            const bool now = !sparkles().empty();
            // Only the change from no sparkle to some counts as a beginning. The loop adds the
            // step afterwards, so it is added here too: 7950 + 50 gives 8000.
            if (now && !shown) began.push_back(clockMs + STEP_MS);
            shown = now;
            if (each) each();
        }
        return began;
    }
    // Which pigs have a sparkle centred on them.
    std::string sparkledPigs() {
        std::string out;
        for (const char* name : {"pig1", "pig2", "pig3"}) {
            // Bounds are taken in the hint layer's coordinates because the sparkles' positions are
            // given there.
            const rt::Bounds b = object(name)->boundsIn(page().hintLayer().get());
            for (const auto& s : sparkles())
                if (s->x() > b.x && s->x() < b.x + b.width && s->y() > b.y && s->y() < b.y + b.height) {
                    out += std::string(out.empty() ? "" : " ") + name;
                    break;
                }
        }
        return out;
    }
};

TEST_F(PageHintsTest, ListenAndPlayTwinklesTheUntappedObjectsAt8And16And24SecondsAndNoMore) {
    openAtStart(BookPlayMode::LISTEN_AND_PLAY);
    std::map<std::string, std::pair<double, double>> places;
    for (const char* name : {"pig1", "pig2", "pig3"}) places[name] = {object(name)->x(), object(name)->y()};
    long long clock = 0;
    // Stops one step short of 8 seconds, to show that nothing comes early.
    EXPECT_EQ(twinkles(clock, 7950), std::vector<long long>{});
    std::string over;
    auto first = twinkles(clock, 8100, [&] {
        if (!sparkles().empty() && over.empty()) over = sparkledPigs();
    });
    EXPECT_EQ(first, std::vector<long long>{8000});
    EXPECT_EQ(over, "pig1 pig2 pig3");
    EXPECT_EQ(sparkles().size(), 3u);
    EXPECT_FALSE(page().hintLayer()->mouseChildren()) << "a sparkle never takes a child's tap";
    // Running on to 40000 leaves room for two more hints, so their absence shows that the limit
    // holds.
    EXPECT_EQ(twinkles(clock, 40000), (std::vector<long long>{16000, 24000}));
    EXPECT_TRUE(sparkles().empty()) << "each twinkle ends by itself";
    EXPECT_EQ(page().hints().hintsShown(), PageHints::MAX_HINTS);
    for (const char* name : {"pig1", "pig2", "pig3"})
        EXPECT_EQ(places[name], std::make_pair(object(name)->x(), object(name)->y())) << name << " was moved";
}

TEST_F(PageHintsTest, ATapStartsTheCountAgainAndTheTappedObjectTwinklesNoMore) {
    openAtStart(BookPlayMode::LISTEN_AND_PLAY);
    long long clock = 0;
    EXPECT_EQ(twinkles(clock, 10000), std::vector<long long>{8000});
    // The tap at 10000 restarts the count: 10000 + 8000 gives 18000, then 26000. With the one at
    // 8000 that makes three, so a tap does not win back a used hint.
    tapOn(object("pig1"));
    std::string over;
    auto later = twinkles(clock, 40000, [&] {
        if (!sparkles().empty() && over.empty()) over = sparkledPigs();
    });
    EXPECT_EQ(later, (std::vector<long long>{18000, 26000}));
    EXPECT_EQ(over, "pig2 pig3");
}

TEST_F(PageHintsTest, AHintDueDuringASegmentWaitsForItsEndAndAWholeStillnessMore) {
    openAtStart(BookPlayMode::LISTEN_AND_PLAY);
    long long clock = 0;
    twinkles(clock, 7000);
    object("pig2")->gotoAndPlay(1); // a segment the page plays (not a tap: the count goes on)
    long long ended = -1;
    bool sparkleDuringSegment = false;
    auto began = twinkles(clock, 30000, [&] {
        const bool playing = object("pig2")->isPlaying();
        // The callback runs before the clock moves on, so the step is added to get the present
        // time.
        if (!playing && ended < 0) ended = clock + STEP_MS;
        sparkleDuringSegment |= playing && !sparkles().empty();
    });
    ASSERT_GT(ended, 8000) << "the segment must outlast the first count";
    EXPECT_FALSE(sparkleDuringSegment);
    ASSERT_FALSE(began.empty());
    EXPECT_GE(began[0], ended + PageHints::STILLNESS_MS);
    // The upper bound allows for one busy check that just missed the segment's end and one
    // sampling step.
    EXPECT_LE(began[0], ended + PageHints::STILLNESS_MS + PageHints::BUSY_CHECK_MS + STEP_MS);
}

TEST_F(PageHintsTest, AutoplayAndReadMyselfNeverTwinkle) {
    for (const char* mode : {BookPlayMode::AUTOPLAY, BookPlayMode::READ_MYSELF}) {
        SCOPED_TRACE(mode);
        openAtStart(mode);
        long long clock = 0;
        // In "Listen and play" three hints would have come by 24000, so this is ample time for one
        // to show.
        EXPECT_EQ(twinkles(clock, 26000), std::vector<long long>{});
        EXPECT_FALSE(page().hints().counting());
        TearDown();
        SetUp();
    }
}

TEST_F(PageHintsTest, NoTimeCountsInTheBackground) {
    openAtStart(BookPlayMode::LISTEN_AND_PLAY);
    long long clock = 0;
    twinkles(clock, 5000);
    rt::NativeApplication::instance().setActive(false);
    EXPECT_EQ(twinkles(clock, 20000), std::vector<long long>{});
    rt::NativeApplication::instance().setActive(true);
    // Five seconds had been counted before the pause. Resuming that count would give 23000; 28000
    // is 20000 + 8000, so a whole new stillness is required after the return.
    EXPECT_EQ(twinkles(clock, 30000), std::vector<long long>{28000});
}
