// The sequencer on virtual time with a scripted narration: a source that
// announces event units, and a record of the pauses and resumes it is told.
#include <gtest/gtest.h>
#include "AppFixture.h"
#include "component/book/Book.h"
#include "controller/AnimationController.h"
#include "controller/PlayModeController.h"
#include "kar/events/TextControllerEvent.h"
#include "runtime/core/Log.h"
#include "runtime/media/SoundChannel.h"
#include "vo/ApplicationVO.h"

namespace {

// Makes an entry that plays a named object from start to finish. With the default "interrupt" the
// list waits at the entry until the finish frame shows; with "continue" the next entry starts at
// once.
ScriptEntryVO clip(const char* name, int start, int finish, const char* mode = "interrupt", const char* sound = "") {
    ScriptEntryVO e;
    e.isClip = true;
    e.name = name;
    e.startFrame = start;
    e.finishFrame = finish;
    e.mode = mode;
    e.sound = sound;
    return e;
}

// Makes an entry that is a command word, with isClip left at its default. A caller that needs
// another field, such as visible, sets it on the result.
ScriptEntryVO command(const char* word, const char* argument = "") {
    ScriptEntryVO e;
    e.name = word;
    e.argument = argument;
    return e;
}

} // namespace

class AnimationControllerTest : public AppFixture {
protected:
    // The play mode and the narration are set after startApp, so nothing done while the app starts
    // can replace them. The two callbacks append a word and a space to one string, so a test can
    // compare the whole order of pauses and resumes at once.
    void SetUp() override {
        AppFixture::SetUp();
        startApp();
        PlayModeController::instance().setPlayMode(BookPlayMode::AUTOPLAY);
        AnimationController::Narration n;
        n.pause = [this] { narration += "pause "; };
        n.resume = [this] { narration += "resume "; };
        // Gives the word of a reached block, or an empty string for another kind of event, a
        // missing block or a block without a word.
        n.eventName = [](rt::Event& e) {
            auto* r = dynamic_cast<TextControllerEvent*>(&e);
            return r && r->blockData() ? r->blockData()->KeyframeWord.value_or("") : std::string();
        };
        sequencer().setNarration(source, TextControllerEvent::EVENT_BLOCK_REACHED, n);
    }
    AnimationController& sequencer() { return AnimationController::instance(); }
    // Announces one unit as the text would. The tests look at the sequencer right after this call
    // without advancing a frame, so they rely on the event being handled inside dispatchEvent.
    void reach(const char* unit) {
        auto block = std::make_shared<TextBlockVO>();
        block->placeForEvent = true;
        block->KeyframeWord = unit;
        TextControllerEvent e(TextControllerEvent::EVENT_BLOCK_REACHED, block);
        source.dispatchEvent(e);
    }
    // A page of made-up objects a, b, c of 20 frames each, on the stage.
    std::shared_ptr<PageVO> madeUpPage(std::vector<ScriptEntryVO> list) {
        auto page = std::make_shared<PageVO>();
        auto scene = std::make_shared<rt::TimelineClip>(100, 100, 1);
        for (const char* n : {"a", "b", "c"}) {
            auto part = std::make_shared<rt::TimelineClip>(10, 10, 20);
            part->setName(n);
            // Stopped, so an object rests on frame 1 until an entry starts it; the test outside
            // autoplay expects "a1 b1 c1" after a frame for this reason.
            part->stop();
            scene->addChild(part);
        }
        page->setScene(scene);
        page->setAnimationClips(std::move(list));
        backend->stage().addChild(scene);
        return page;
    }
    // Each object's frame and whether it plays: "a3> b1".
    std::string objects(const PageVO& page) {
        std::string out;
        for (const auto& c : page.scene()->children()) {
            // The unchecked cast holds because madeUpPage puts nothing but timeline clips in the
            // scene.
            auto clip = std::static_pointer_cast<rt::TimelineClip>(c);
            out += (out.empty() ? "" : " ") + clip->name() + std::to_string(clip->currentFrame()) + (clip->isPlaying() ? ">" : "");
        }
        return out;
    }
    // Frames until the current index changes (at most limit).
    long long framesUntilNextEntry(long long limit = 400) {
        // The index is read before the first advance, so entries passed earlier do not count, and
        // several entries passed within one frame count as one change. If the index stays the same
        // for limit frames the result is -1, which fails a comparison instead of looping on.
        const int index = sequencer().currentIndex();
        for (long long f = 1; f <= limit; ++f) {
            backend->advanceFrames(1);
            if (sequencer().currentIndex() != index) return f;
        }
        return -1;
    }

    // As a member it lives through TearDown, so it is still there while the shared instances are
    // reset.
    rt::EventDispatcher source;
    std::string narration;
};

// Follows the book's real first page from the first wait to the end of its list, counting the
// frames of each object, so a changed frame range in the page's script changes the numbers here.
TEST_F(AnimationControllerTest, Page1InAutoplayStepByStep) {
    auto page1 = Book::instance().dataProvider()[0];
    backend->stage().addChild(page1->scene());
    auto pig = [&](const char* n) { return page1->scene()->childClip(n); };
    sequencer().startAnimation(page1);
    EXPECT_EQ(sequencer().currentIndex(), 0) << "step 1 waits for the narration";
    reach("start");
    EXPECT_EQ(narration, "pause ") << "step 2";
    EXPECT_EQ(sequencer().currentIndex(), 2);
    EXPECT_EQ(pig("pig1")->currentFrame(), 116);
    // A clip started between frames shows its first frame on the next advance: 116 to 166 is 50
    // steps, and one more frame to show 116 makes 51.
    EXPECT_EQ(framesUntilNextEntry(), 51) << "pig1 116 to 166, started between frames";
    EXPECT_EQ(sequencer().currentIndex(), 3);
    // Started while a frame is being handled, pig2 needs no extra frame: 158 - 105 = 53. The same
    // holds for pig3, 129 - 72 = 57.
    EXPECT_EQ(framesUntilNextEntry(), 53) << "pig2 105 to 158, started in the frame pig1 ended";
    EXPECT_EQ(framesUntilNextEntry(), 57) << "pig3 72 to 129, then steps 6 to 8 in one go";
    EXPECT_EQ(narration, "pause resume ");
    EXPECT_EQ(sequencer().currentIndex(), 7);
    EXPECT_TRUE(sequencer().continueFlag());
    EXPECT_TRUE(pig("pig1")->isPlaying());
    reach("start"); // the second unit arrives while pig1 plays: the narration waits there
    // The wait at this point lets the list run on, so the unit pauses the narration, clears the
    // continue flag and leaves pig1 playing at the same index.
    EXPECT_EQ(narration, "pause resume pause ");
    EXPECT_FALSE(sequencer().continueFlag());
    EXPECT_FALSE(sequencer().waitingForText());
    EXPECT_EQ(framesUntilNextEntry(), 114);
    EXPECT_EQ(framesUntilNextEntry(), 103);
    // The index goes from 9 to 11 in this one change, because step 11 is a command that resumes
    // the narration and takes no frame.
    EXPECT_EQ(framesUntilNextEntry(), 70);
    EXPECT_EQ(narration, "pause resume pause resume ") << "step 11";
    EXPECT_EQ(sequencer().currentIndex(), 11) << "the list is finished";
    EXPECT_FALSE(sequencer().environmentChannel());
    reach("page1wolf");
    EXPECT_TRUE(sequencer().environmentChannel()) << "its environment sound plays";
}

// The first two entries do not hold the list, so one start reaches index 2, where c is waited for.
// The advance shows the three start frames, and c then takes 9 - 5 = 4 steps.
TEST_F(AnimationControllerTest, ContinueEntriesStartInOneFrame) {
    auto page = madeUpPage({clip("a", 3, 9, "continue"), clip("b", 4, 9, "continue"), clip("c", 5, 9), clip("a", 1, 2)});
    sequencer().startAnimation(page);
    backend->advanceFrames(1);
    EXPECT_EQ(objects(*page), "a3> b4> c5>");
    EXPECT_EQ(sequencer().currentIndex(), 2);
    EXPECT_EQ(framesUntilNextEntry(), 4) << "c shows frame 9 four frames later";
}

// Index -1 together with a still on frame 1 shows that no entry ran, although the page was
// recorded as the current one.
TEST_F(AnimationControllerTest, OutsideAutoplayTheListOnlyRecordsThePage) {
    for (const char* mode : {BookPlayMode::LISTEN_AND_PLAY, BookPlayMode::READ_MYSELF}) {
        PlayModeController::instance().setPlayMode(mode);
        auto page = madeUpPage({clip("a", 3, 9, "continue")});
        sequencer().startAnimation(page);
        backend->advanceFrames(1);
        EXPECT_EQ(sequencer().currentPage(), page);
        EXPECT_EQ(sequencer().currentIndex(), -1);
        EXPECT_EQ(objects(*page), "a1 b1 c1");
        reach("sniffrunaway");
        EXPECT_TRUE(sequencer().environmentChannel()) << "environment sounds play in every mode";
    }
}

// The unit that arrives during the pause uses up the wait without moving the list. After the pause
// a second unit finds no wait armed, so the index stays 0 and a is not started.
TEST_F(AnimationControllerTest, AnAdvanceRefusedWhilePausedIsNotRepeated) {
    auto page = madeUpPage({command("wait_for_text", "stop_animation"), clip("a", 1, 5)});
    sequencer().startAnimation(page);
    ApplicationVO::setIsPaused(true);
    reach("start");
    EXPECT_EQ(sequencer().currentIndex(), 0);
    ApplicationVO::setIsPaused(false);
    backend->advanceFrames(2);
    reach("start");
    EXPECT_EQ(sequencer().currentIndex(), 0) << "the wait was used up by the refused advance";
    EXPECT_EQ(objects(*page), "a1 b1 c1");
}

TEST_F(AnimationControllerTest, AStartReadPastAnArmedContinueWaitLetsTheNarrationEnd) {
    // The list outruns the narration: the unit the continue wait armed for comes after start_read.
    auto page = madeUpPage({command("wait_for_text", "continue_animation"), clip("a", 1, 3), command("start_read"),
                            command("wait_for_text", "stop_animation"), clip("b", 1, 3)});
    // The continue wait arms itself and lets the list go on, so clip a is already the current
    // entry at index 1 before any unit has arrived.
    sequencer().startAnimation(page);
    EXPECT_EQ(sequencer().currentIndex(), 1);
    // Only the advance matters here, not the count: a ends, start_read resumes the narration, and
    // the list stops at the second wait, index 3.
    framesUntilNextEntry();
    EXPECT_EQ(sequencer().currentIndex(), 3);
    EXPECT_EQ(narration, "resume ");
    reach("start");
    EXPECT_EQ(narration, "resume ") << "the armed unit passes: the narration is not stopped for good";
    EXPECT_EQ(sequencer().currentIndex(), 3) << "the later wait waits for the unit after it";
    reach("start");
    EXPECT_EQ(sequencer().currentIndex(), 4);
    EXPECT_EQ(narration, "resume ");
}

// A damaged clip file: entries naming an object the scene lacks or a frame
// its clip does not have pass at once, each said once, and the narration held
// before them is resumed by the list's own later entry.
TEST_F(AnimationControllerTest, EntriesForWhatTheSceneLacksPassAtOnceAndAreSaidOnce) {
    // Emptied so that the count at the end covers just the lines written by this test's two
    // starts.
    rt::Log::instance().clear();
    auto show = command("visibility", "gone");
    show.visible = true;
    // Objects have frames 1 to 20 and are named a, b and c, so pig1 is unknown, 99 is past the end
    // of a, and finish frame 0 lies before the first frame of b.
    auto page = madeUpPage({command("stop_read"), clip("pig1", 1, 50), clip("a", 1, 99), clip("b", 5, 0), show,
                            command("start_read"), clip("c", 1, 3)});
    page->setName("PageX");
    sequencer().startAnimation(page);
    // Checked before any frame is advanced: the damaged entries between the pause and the resume
    // took no time, and the list already stands at the last entry, index 6.
    EXPECT_EQ(narration, "pause resume ") << "the held narration goes on";
    EXPECT_EQ(sequencer().currentIndex(), 6);
    EXPECT_EQ(framesUntilNextEntry(), 3) << "the real entry after them plays as before, 1 to 3 started between frames";
    sequencer().startAnimation(page); // the page shown again: nothing said twice
    int said = 0;
    for (const auto& line : rt::Log::instance().lines()) said += line.find("PageX's scene script") != std::string::npos;
    EXPECT_EQ(said, 4) << "pig1, frame 99 of a, frame 0 of b, gone";
}

// The list starts b without waiting and then waits for a, which also has a sound. Pausing must
// hold a and its sound; clear must drop the watch on a but leave b alone.
TEST_F(AnimationControllerTest, PauseFreezesTheWaitedForEntryAndClearLeavesContinueObjectsPlaying) {
    auto page = madeUpPage({clip("b", 1, 19, "continue"), clip("a", 1, 15, "interrupt", "hello/sniff.mp3")});
    sequencer().startAnimation(page);
    backend->advanceFrames(3);
    ASSERT_TRUE(sequencer().playing());
    ASSERT_TRUE(sequencer().soundChannel());
    sequencer().pauseAnimation();
    EXPECT_TRUE(ApplicationVO::isPaused());
    EXPECT_TRUE(sequencer().soundChannel()->stopped());
    const std::string frozen = objects(*page);
    backend->advanceFrames(3);
    // The first three characters are a's name, its one-digit frame and the mark after it, so b is
    // left out of the comparison.
    EXPECT_EQ(objects(*page).substr(0, 3), frozen.substr(0, 3)) << "a stands still: " << objects(*page);
    sequencer().resumeAnimation();
    EXPECT_FALSE(ApplicationVO::isPaused());
    EXPECT_FALSE(sequencer().soundChannel()->stopped()) << "its sound plays on from where it stopped";
    backend->advanceFrames(1);
    EXPECT_EQ(page->scene()->childClip("a")->isPlaying(), true);
    sequencer().clear();
    EXPECT_TRUE(sequencer().soundChannel()->stopped());
    // At most seven frames have been advanced by now, so b is still short of its finish frame 19
    // and could not have stopped by itself.
    EXPECT_TRUE(page->scene()->childClip("b")->isPlaying()) << "clear does not stop a continue object";
    const int index = sequencer().currentIndex();
    // Twenty frames are more than a's whole range of 1 to 15, so a watcher still in place would
    // have moved the index.
    backend->advanceFrames(20);
    EXPECT_EQ(sequencer().currentIndex(), index) << "no watcher is left";
}
