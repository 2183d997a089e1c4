#include <gtest/gtest.h>
#include <fstream>
#include "kar/audio/AudioPlayer.h"
#include "kar/events/AudioPlayerEvent.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/media/AudioFixture.h"
#include "support/WorkerWait.h"

class AudioPlayerTest : public AudioFixture {
protected:
    // A player with a loaded four-second tone, its events recorded.
    void openLoaded(double seconds = 4.0) {
        rec.listen(player, {AudioPlayerEvent::SOUND_LOAD_COMPLETE, AudioPlayerEvent::SOUND_COMPLETE,
                            rt::IOErrorEvent::IO_ERROR});
        player.open(makeMp3("tone", seconds));
        ASSERT_TRUE(WorkerWait::until(
            v.loop, [&] { return rec.count(AudioPlayerEvent::SOUND_LOAD_COMPLETE) > 0; }, "the sound to load"));
    }
    // playing, pausing and the position as one string.
    std::string state() const {
        return std::string(player.playing() ? "playing" : "-") + (player.pausing() ? " pausing " : " - ") +
               std::to_string(static_cast<long long>(player.position()));
    }

    AudioPlayer player;
    // Declared after player and so destroyed before it, which keeps the player alive for as long
    // as the recorder exists.
    rt::EventRecorder rec;
};

TEST_F(AudioPlayerTest, StatesFollowTheRules) {
    openLoaded();
    EXPECT_EQ(player.length(), 4000u);
    EXPECT_EQ(state(), "- - 0");
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };
    // Each step starts from the state the one before left. Resuming continues at 1500 and makes
    // that the new start point, which is why play(0) at 1750 goes back to 1500. seek() refuses
    // 4001, beyond the 4000 ms length, and changes nothing. stop() clears the position and the
    // start point; a pause() after it sets only the pausing flag, so the following play(3500)
    // obeys its argument instead of resuming.
    const std::vector<Step> steps = {
        {"play at 1000", [&] { EXPECT_TRUE(player.play(1000)); }, "playing - 1000"},
        {"500 ms on", [&] { v.advance(500); }, "playing - 1500"},
        {"pause", [&] { player.pause(); }, "playing pausing 1500"},
        {"paused time passes", [&] { v.advance(700); }, "playing pausing 1500"},
        {"resume ignores the argument", [&] { EXPECT_TRUE(player.play(3000)); }, "playing - 1500"},
        {"250 ms on", [&] { v.advance(250); }, "playing - 1750"},
        {"play again restarts at the last start", [&] { EXPECT_TRUE(player.play(0)); }, "playing - 1500"},
        {"seek while playing", [&] { EXPECT_TRUE(player.seek(2500)); }, "playing - 2500"},
        {"100 ms on", [&] { v.advance(100); }, "playing - 2600"},
        {"seek beyond the length", [&] { EXPECT_FALSE(player.seek(4001)); }, "playing - 2600"},
        {"stop", [&] { player.stop(); }, "- - 0"},
        {"play after stop starts at its argument", [&] { EXPECT_TRUE(player.play()); }, "playing - 0"},
        {"pause then seek", [&] { v.advance(300); player.pause(); EXPECT_TRUE(player.seek(1000)); },
         "playing pausing 1000"},
        {"seek while paused plays nothing", [&] { v.advance(300); }, "playing pausing 1000"},
        {"stop then pause looks paused", [&] { player.stop(); player.pause(); }, "- pausing 0"},
        {"and the next play is a fresh start", [&] { EXPECT_TRUE(player.play(3500)); }, "playing - 3500"},
    };
    for (const auto& s : steps) {
        s.act();
        EXPECT_EQ(state(), s.expected) << s.what;
    }
    // The restarts, seeks and stops above all cut a channel short, and none of them may count as
    // an end.
    EXPECT_EQ(rec.count(AudioPlayerEvent::SOUND_COMPLETE), 0u) << "no channel played to its end yet";
    // The last step started at 3500 of 4000 ms, so the end is due after exactly 500 ms.
    v.advance(499);
    EXPECT_EQ(rec.count(AudioPlayerEvent::SOUND_COMPLETE), 0u);
    v.advance(1);
    EXPECT_EQ(rec.count(AudioPlayerEvent::SOUND_COMPLETE), 1u);
    EXPECT_EQ(state(), "- - 0") << "the end stops the player first";
    // The end is reported once and not again while time goes on.
    v.advance(1000);
    EXPECT_EQ(rec.count(AudioPlayerEvent::SOUND_COMPLETE), 1u);
}

TEST_F(AudioPlayerTest, StoppedChannelsNeverReportAnEnd) {
    openLoaded(1.0);
    AudioPlayer other;
    rt::EventRecorder otherRec;
    otherRec.listen(other, AudioPlayerEvent::SOUND_COMPLETE);
    // Leaves 200 ms to play, of which 100 pass before the next file is opened; the 1000 ms further
    // down go beyond the old end.
    player.play(800);
    v.advance(100);
    player.open(makeMp3("next", 2.0)); // silences the old file at once
    EXPECT_EQ(state(), "- - 0");
    EXPECT_EQ(rt::Mixer::instance().playingCount(), 0u);
    v.advance(1000);
    player.play(0);
    // Called straight after play(). The 3000 ms that follow are longer than the 2 s tone, so an
    // end that was still to come would be recorded.
    player.cleanUp();
    EXPECT_EQ(state(), "- - 0");
    EXPECT_FALSE(player.play()) << "nothing to play after cleanUp";
    EXPECT_FALSE(player.seek(0));
    v.advance(3000);
    EXPECT_EQ(rec.count(AudioPlayerEvent::SOUND_COMPLETE), 0u);
    EXPECT_FALSE(other.play()) << "never opened";
}

TEST_F(AudioPlayerTest, AutoPlayStartsWhenTheStreamOpens) {
    player.setAutoPlay(true);
    rec.listen(player, AudioPlayerEvent::SOUND_COMPLETE);
    player.open(makeMp3("auto", 0.5));
    ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return player.playing(); }, "the play to start"));
    ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return player.length() >= 500; }, "the whole length"));
    v.advance(500);
    EXPECT_EQ(rec.count(AudioPlayerEvent::SOUND_COMPLETE), 1u);
}

TEST_F(AudioPlayerTest, AFileThatCannotBeReadSaysSoAndPlaysNothing) {
    const auto damaged = dir / "damaged.mp3";
    std::ofstream(damaged, std::ios::binary) << std::string(4096, '\x5a');
    rec.listen(player, {AudioPlayerEvent::SOUND_LOAD_COMPLETE, rt::IOErrorEvent::IO_ERROR});
    for (const std::string& url : {(dir / "missing.mp3").string(), damaged.string()}) {
        SCOPED_TRACE(url);
        rec.clear();
        player.open(url);
        ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return !rec.events().empty(); }, "the failure"));
        EXPECT_EQ(rec.types(), std::vector<std::string>{rt::IOErrorEvent::IO_ERROR});
        EXPECT_TRUE(player.loadFailed());
        EXPECT_FALSE(player.play());
        EXPECT_FALSE(player.playing());
    }
}

// What the listener hears lags the mixer by the device's output latency.
TEST_F(AudioPlayerTest, PositionIsWhatIsHeard) {
    openLoaded(2.0);
    auto latent = std::make_unique<rt::VirtualAudioDevice>(v.loop);
    latent->setOutputLatencyMs(40);
    // The new device is put in before play(), so the whole run is heard 40 ms late.
    rt::Mixer::instance().setDevice(std::move(latent));
    player.play(0);
    // 30 ms mixed less 40 ms delay would be negative, so the position is held at 0; at 100 ms
    // mixed it reads 100 - 40 = 60.
    v.advance(30);
    EXPECT_EQ(state(), "playing - 0");
    v.advance(70);
    EXPECT_EQ(state(), "playing - 60");
    player.pause(); // keeps what was mixed: the queued 40 ms play out
    EXPECT_EQ(state(), "playing pausing 100");
    player.play();
    // 120 ms mixed less the delay would be 80, behind the 100 reported at the pause, so the
    // position stays at 100 until the sound has caught up.
    v.advance(20);
    EXPECT_EQ(state(), "playing - 100") << "never back before the pause position";
}
