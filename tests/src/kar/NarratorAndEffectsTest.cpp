/*
 * Checks which sound file each narrator prompt and each effect plays, and how one sound replaces
 * another. Both controllers are shared instances, each with one slot that holds its current sound
 * and channel. A new sound in a slot stops the one before it, while the other controller's slot
 * goes on playing. The tests call a controller, then look into its slot; loading ends later than
 * the call, so they wait for it before asking whether a file loaded or failed.
 */
#include <gtest/gtest.h>
#include <set>
#include "controller/NarratorController.h"
#include "controller/SoundEffectController.h"
#include "enum/ActivityEnum.h"
#include "enum/AwardType.h"
#include "runtime/core/Log.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/media/AudioFixture.h"
#include "runtime/media/SoundChannel.h"

class NarratorAndEffectsTest : public AudioFixture {
protected:
    // The shared controllers are dropped first, while what the base fixture set up still stands;
    // this also gives the next test empty slots.
    void TearDown() override {
        rt::SharedInstances::resetAll();
        AudioFixture::TearDown();
    }
    static std::string fileOf(const ActivitySoundSlot& slot) {
        // The folder is cut off by its length, without a look at the characters, so this is right
        // only for URLs that begin with FOLDER. A slot without a sound gives an empty name.
        return slot.sound() ? slot.sound()->url().substr(std::string(ActivitySoundSlot::FOLDER).size()) : "";
    }
    NarratorController& narrator() { return NarratorController::instance(); }
    SoundEffectController& effects() { return SoundEffectController::instance(); }
};

TEST_F(NarratorAndEffectsTest, EachCallPlaysItsFileAtFullVolume) {
    struct Case {
        std::function<void()> call;
        // A reference, not a copy: the slot is read after the call has changed it.
        const ActivitySoundSlot& slot;
        const char* file;
    };
    auto& n = narrator().slot();
    auto& e = effects().slot();
    for (const auto& c : {
             Case{[&] { narrator().playActivityPreview(ActivityEnum::TAPS); }, n, "preview_huff_taps.mp3"},
             Case{[&] { narrator().playActivityPreview(ActivityEnum::HUF_AND_PUF); }, n, "preview_huff.mp3"},
             Case{[&] { narrator().playActivityPreview(ActivityEnum::HIDDEN_OBJECTS); }, n,
                  "preview_smart_detective.mp3"},
             Case{[&] { narrator().playActivityPreview(ActivityEnum::PUZZLE); }, n, "preview_puzzle.mp3"},
             Case{[&] { narrator().readyStadyBlow(); }, n, "ready_stady_blow.mp3"},
             Case{[&] { narrator().readyStadyGo(); }, n, "ready_stady_go.mp3"},
             Case{[&] { effects().playClick(); }, e, "click.mp3"},
             Case{[&] { effects().playSound(SoundEffectController::PUZZLE_DRAGGING); }, e, "puzzle_move.mp3"},
             Case{[&] { effects().playSound(SoundEffectController::PUZZLE_DRAG); }, e, "puzzle_drag.mp3"},
             Case{[&] { effects().playSound(SoundEffectController::PUZZLE_DROP); }, e, "puzzle_drop.mp3"},
             Case{[&] { effects().playSound(SoundEffectController::PUZZLE_CORRECT_DROP); }, e,
                  "puzzle_correct_drop.mp3"},
             Case{[&] { effects().playSound(SoundEffectController::WIND); }, e, "wind.mp3"},
         }) {
        SCOPED_TRACE(c.file);
        c.call();
        EXPECT_EQ(fileOf(c.slot), c.file);
        // Checked before the wait for the load, since a call gives its slot a channel at once.
        ASSERT_NE(c.slot.channel(), nullptr);
        EXPECT_DOUBLE_EQ(c.slot.channel()->volume(), 1.0);
        waitLoaded(*c.slot.sound());
        EXPECT_TRUE(c.slot.sound()->isLoaded()) << "the shipped file plays";
    }
}

TEST_F(NarratorAndEffectsTest, ANewSoundCutsOffTheOneBeforeButNotTheOtherPlayers) {
    effects().playSound(SoundEffectController::WIND, true);
    // Held here because the slot moves on to another channel, and the old one is still to be asked
    // whether it stopped.
    auto wind = effects().slot().channel();
    waitLoaded(*effects().slot().sound());
    v.advance(60000); // the looped wind outlasts its file
    EXPECT_FALSE(wind->stopped());
    narrator().playActivityPreview(ActivityEnum::PUZZLE);
    auto preview = narrator().slot().channel();
    effects().playClick();
    EXPECT_TRUE(wind->stopped());
    EXPECT_FALSE(preview->stopped()) << "effects and prompts are independent";

    narrator().playSuccess(AwardType::GREAT_AWARD);
    EXPECT_TRUE(preview->stopped());
    auto praise = narrator().slot().channel();
    // Each of these goes to both calls, and neither may touch the slot. The same channel pointer
    // afterwards proves that the praise was not restarted, which a look at the file name alone
    // could miss.
    for (const char* other : {ActivityEnum::BOOK, "", "greatAwards"}) {
        narrator().playActivityPreview(other);
        narrator().playSuccess(other);
    }
    EXPECT_EQ(narrator().slot().channel(), praise) << "unknown kinds play nothing and cut nothing";
    EXPECT_FALSE(praise->stopped());

    narrator().stop();
    EXPECT_TRUE(praise->stopped());
    narrator().stop(); // nothing playing: nothing happens
    effects().stop();
    EXPECT_EQ(narrator().slot().channel(), nullptr);
    EXPECT_EQ(effects().slot().channel(), nullptr);
}

TEST_F(NarratorAndEffectsTest, PraiseChoosesBothLinesOfItsAward) {
    struct Case {
        const char* award;
        std::set<std::string> lines;
    };
    for (const auto& c : {Case{AwardType::GOOD_AWARD, {"good.mp3", "good_job.mp3"}},
                          Case{AwardType::GREAT_AWARD, {"great.mp3", "well_done.mp3"}},
                          Case{AwardType::EXCELLENT_AWARD, {"excellent.mp3", "you_rock.mp3"}}}) {
        std::set<std::string> heard;
        // The line is drawn anew on each call, so one call proves little. If both lines are
        // equally likely, 64 draws miss one of them with a chance of 2 in 2^64. Comparing whole
        // sets also catches a line that belongs to another award.
        for (int i = 0; i < 64; ++i) {
            narrator().playSuccess(c.award);
            heard.insert(fileOf(narrator().slot()));
        }
        EXPECT_EQ(heard, c.lines) << c.award;
    }
}

TEST_F(NarratorAndEffectsTest, AMissingFilePlaysAsSilenceAndIsLoggedOnce) {
    // Emptied first, so that the count below takes in this test's lines only.
    rt::Log::instance().clear();
    for (int i = 0; i < 2; ++i) {
        effects().playSound("no_such_effect.mp3");
        waitLoaded(*effects().slot().sound());
        v.advance(100);
    }
    EXPECT_TRUE(effects().slot().sound()->failed());
    int lines = 0;
    // Each comparison adds 1 or 0. The file is played twice, so a count of 2 would mean that the
    // failure is reported on every play.
    for (const auto& line : rt::Log::instance().lines()) lines += line.find("no_such_effect.mp3") != std::string::npos && line.find("sound not loaded") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
