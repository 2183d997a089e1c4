// Whole readings from the cover, as a child reads: the headless app on
// virtual time, driven by taps on the buttons by name. A page whose art is
// not made yet (an empty scene) is skipped by name and reported, never
// counted as passing.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include "../src/AppFixture.h"
#include "component/book/Book.h"
#include "component/book/Page.h"
#include "controller/AnimationController.h"
#include "controller/ViewController.h"
#include "kar/controllers/TextController.h"
#include "kar/events/TextControllerEvent.h"
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/media/Mixer.h"
#include "views/NextPageView.h"
#include "support/WorkerWait.h"

// Pages whose last scripted segments still run when the book turns itself,
// 1500 ms after the narration (the same in both voices): the scene or the
// text must change for them to finish. Named here so the fault stays seen.
const std::set<std::string> SCENE_OUTLASTS_NARRATION = {};

// Each test enters through fromTheCover() and moves time with run(), which notes progress per page
// in readings as it goes. The checks at the end compare those notes with what the book holds.
class WholeReadingTest : public AppFixture {
protected:
    struct Reading {
        int narrationsEnded = 0;
        // Stays at -1 for a page whose list was not seen running, so a message that prints entry +
        // 1 then says 0.
        int furthestEntry = -1; // of its command list
        int taps = 0, reactions = 0;
    };

    // The voice is set before the button is tapped, so the first page already reads in it. The
    // listener credits each finished narration to the page on show when the event arrives; with no
    // page on show it counts for none.
    void fromTheCover(const char* button, bool maleVoice) {
        startApp();
        // Taken after the start, so opened() passes over whatever was logged before this reading.
        nativeStart = native.lines().size();
        backend->advanceMs(1000);
        TextController::instance().setUseMaleVoice(maleVoice);
        TextController::instance().addEventListener(TextControllerEvent::READ_FINISHED, [this](rt::Event&) {
            if (auto p = shownPage()) ++readings[p->name()].narrationsEnded;
        });
        tap(button);
    }
    // Null while the page view is missing, off the stage or without a page, so callers test the
    // result before they use it.
    std::shared_ptr<PageVO> shownPage() {
        auto view = ViewController::instance().nextPageView();
        return view && view->stage() && view->page() ? view->page()->pageVO() : nullptr;
    }
    std::string currentView() { return ViewController::instance().currentView()->name(); }
    // False when nothing visible has that name. The tests assert on it for the buttons inside the
    // book, so an absent button fails there and not at a later wait.
    bool tap(const std::string& name) {
        auto o = rt::DisplayTreeWriter::topMostVisible(backend->stage(), name);
        if (!o) return false;
        tapAt(o);
        return true;
    }
    // Taps the centre in stage coordinates: an object at 100,40 sized 60x20 is tapped at 130,50.
    void tapAt(const rt::DisplayObjectPtr& o) {
        const rt::Bounds b = o->boundsIn(&backend->stage());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    // Moves time on in steps, noting how far each page's list got. The
    // narration decodes on a worker in real time: time waits for it, so
    // the reading is the same however fast the machine is.
    void run(long long ms) {
        auto& text = TextController::instance();
        // Time moves in whole steps of 100 ms, so run(250) advances 300.
        for (long long t = 0; t < ms; t += 100) {
            ASSERT_TRUE(WorkerWait::until(
                backend->loop(), [&] { return !text.playing() || text.soundLoaded(); }, "the narration"));
            backend->advanceMs(100);
            // During a turn the controller may still hold another page's list. Its index is noted
            // only when both agree on the page, or progress would be credited to the wrong one.
            if (auto p = shownPage(); p && AnimationController::instance().currentPage() == p) {
                int& furthest = readings[p->name()].furthestEntry;
                furthest = std::max(furthest, AnimationController::instance().currentIndex());
            }
        }
    }
    // Gives up quietly after limitMs of virtual time, 1200 steps by default, so the caller has to
    // find out whether the page came.
    void waitForPage(const std::string& name, long long limitMs = 120000) {
        for (long long t = 0; t < limitMs && !(shownPage() && shownPage()->name() == name); t += 100) run(100);
    }
    static bool artPending(const PageVO& page) { return page.scene()->numChildren() == 0; }
    std::string pendingPages() {
        std::string out;
        for (const auto& p : Book::instance().dataProvider())
            if (artPending(*p)) out += (out.empty() ? "" : ", ") + p->name();
        return out;
    }
    // The quotes are part of the search, so the whole message has to match and not just its tail.
    // A line adds 0 or 1, however often the text occurs in it.
    size_t opened(const std::string& page) {
        size_t n = 0;
        const auto lines = native.lines();
        for (size_t i = nativeStart; i < lines.size(); ++i) n += lines[i].find("\"" + page + " was opened\"") != std::string::npos;
        return n;
    }

    // Looking up a page that was never noted creates an entry with the defaults, so it shows up as
    // zero narrations and not as an error.
    std::map<std::string, Reading> readings;
    size_t nativeStart = 0;
};

TEST_F(WholeReadingTest, AutoplayReadsFromTheCoverToTheLastPageInBothVoices) {
    for (bool male : {false, true}) {
        SCOPED_TRACE(male ? "male voice" : "female voice");
        fromTheCover("btnAutoplay", male);
        // The limit is fifteen minutes of virtual time, 900 steps of a second. A book that stops
        // turning fails at the assertion below, which names the page it stands on.
        for (long long t = 0; t < 15 * 60 * 1000 && currentView() != "lastView"; t += 1000) run(1000);
        ASSERT_EQ(currentView(), "lastView") << "the book turned itself to the end; it stands on "
                                             << (shownPage() ? shownPage()->name() : "-");
        EXPECT_EQ(Book::instance().currentPageIndex(), 10);
        for (const auto& page : Book::instance().dataProvider()) {
            const Reading& r = readings[page->name()];
            EXPECT_EQ(r.narrationsEnded, 1) << page->name();
            if (page->name() != "Page1") {
                EXPECT_EQ(opened(page->name()), 1u) << page->name();
            }
            // A page without art has already had its narration and opening checked above; what it
            // skips is the check of its command list.
            if (artPending(*page)) continue;
            // The index moves one past the last entry when the list is done: with 5 clips the
            // entries are 0 to 4 and a finished list reads 5.
            const bool finished = r.furthestEntry == static_cast<int>(page->animationClips().size());
            if (SCENE_OUTLASTS_NARRATION.count(page->name())) {
                std::cout << "[ CUT SHORT] " << page->name() << ": the page turned at entry " << r.furthestEntry + 1
                          << " of " << page->animationClips().size() << "\n";
                // A page named in the set must really be cut short, so a name left there after the
                // page begins to finish fails the test.
                EXPECT_FALSE(finished) << page->name() << " now finishes: take it out of SCENE_OUTLASTS_NARRATION";
            } else {
                EXPECT_TRUE(finished) << page->name() << ": its list stopped at entry " << r.furthestEntry + 1;
            }
        }
        if (!pendingPages().empty()) std::cout << "[ SKIPPED  ] art pending: " << pendingPages() << "\n";
        // The second voice needs a new app, so the fixture is taken down and set up by hand within
        // the one test. The notes belong to the test object and outlive that; uncleared, each page
        // would show two narrations.
        TearDown();
        SetUp();
        readings.clear();
    }
}

TEST_F(WholeReadingTest, ListenAndPlayWithEveryObjectTappedOnce) {
    fromTheCover("btnListenAndPlay", false);
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "Page" + std::to_string(n);
        waitForPage(name);
        ASSERT_EQ(shownPage()->name(), name);
        run(1500);
        auto page = shownPage();
        Reading& r = readings[name];
        for (const auto& objectName : page->interactiveObjects()) {
            auto clip = page->scene()->childClip(objectName);
            // Objects with no clip in the scene, or a hidden one, are not counted as taps, so they
            // cannot spoil the comparison of taps and reactions.
            if (!clip || !clip->visible()) continue;
            // The state is taken before the tap because a reaction is judged against it.
            const int before = clip->currentFrame();
            const bool wasPlaying = clip->isPlaying();
            ++r.taps;
            ViewController::instance().nextPageView()->page()->tapObject(objectName);
            // Counts 1 if the clip started, stopped, changed frame or is playing after the tap. A
            // clip stopped on frame 3 that stays there counts 0.
            r.reactions += clip->isPlaying() != wasPlaying || clip->currentFrame() != before || clip->isPlaying();
            run(200);
        }
        if (artPending(*page)) {
            std::cout << "[ SKIPPED  ] " << name << ": art pending\n";
        } else {
            EXPECT_GT(r.taps, 0) << name;
            EXPECT_EQ(r.reactions, r.taps) << name << ": every tapped object reacts";
        }
        ASSERT_TRUE(tap("btnNext"));
    }
    // The tap on page 10 has only begun the change of view; this gives it time to arrive.
    run(600);
    EXPECT_EQ(currentView(), "lastView");
}

TEST_F(WholeReadingTest, ReadMyselfStartsSilentAndTheButtonReadsAndPauses) {
    fromTheCover("btnReadMyself", false);
    for (int n = 1; n <= 10; ++n) {
        const std::string name = "Page" + std::to_string(n);
        waitForPage(name);
        run(1500);
        auto& text = TextController::instance();
        auto view = ViewController::instance().nextPageView();
        EXPECT_TRUE(view->showsPlay()) << name;
        // With the 1500 ms above, the page has stood for 3.5 seconds without being asked to read.
        run(2000);
        EXPECT_FALSE(text.playing()) << name << ": silent until asked";
        ASSERT_TRUE(tap("playSoundBtn"));
        run(1500);
        EXPECT_TRUE(text.playing()) << name;
        EXPECT_FALSE(view->showsPlay());
        // The same button now pauses. No time passes before the checks, so the pause and the
        // change of button must happen within the tap.
        ASSERT_TRUE(tap("playSoundBtn"));
        EXPECT_FALSE(text.playing()) << name << ": paused";
        EXPECT_TRUE(view->showsPlay());
        ASSERT_TRUE(tap("btnNext"));
    }
    run(600);
    EXPECT_EQ(currentView(), "lastView");
}

// In "Read myself", a tap on a word of page 3 plays it alone (heard on the
// virtual device) and lights it while it sounds; nothing else sounds.
TEST_F(WholeReadingTest, ReadMyselfATapOnAWordOfPage3PlaysItAndLightsIt) {
    fromTheCover("btnReadMyself", false);
    auto device = std::make_unique<rt::VirtualAudioDevice>(backend->loop());
    // The mixer takes ownership of the device in the next line, so this plain pointer is kept to
    // reach the recording afterwards.
    auto* heard = device.get();
    rt::Mixer::instance().setDevice(std::move(device));
    for (const char* page : {"Page1", "Page2"}) {
        waitForPage(page);
        run(1500);
        ASSERT_TRUE(tap("btnNext"));
    }
    waitForPage("Page3");
    run(2000);
    auto& text = TextController::instance();
    ASSERT_FALSE(text.playing());
    // run() waits for the decoding only while the text is playing. Here nothing plays, so the wait
    // has to be made explicitly before a word can sound.
    ASSERT_TRUE(WorkerWait::until(backend->loop(), [&] { return text.soundLoaded(); }, "page 3's recording"));
    const auto& word = text.blocks().at(1);
    heard->setRecording(true);
    tapAt(word);
    // Checked before time moves on: the tap itself must light the word.
    EXPECT_TRUE(word->sounding());
    EXPECT_EQ(word->color(), rt::Color::rgb(TextBlock::HIGHLIGHT_COLOR));
    run(100);
    const auto& out = heard->recorded();
    // Samples swing both ways around zero, so the absolute value is compared; one above 0.01 is
    // enough to tell sound from silence.
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float s) { return std::fabs(s) > 0.01f; })) << "the word is heard";
    run(3000);
    EXPECT_FALSE(word->sounding());
    EXPECT_EQ(word->color(), rt::Color::rgb(TextBlock::PLAIN_COLOR));
    EXPECT_FALSE(text.playing()) << "the page's own reading did not start";
}
