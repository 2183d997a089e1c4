/*
 * Plays two generated MP3 tracks through the real mixer and decoder on a virtual audio device, and
 * checks which track is chosen, how loud it is and when the next one starts. Random numbers come
 * from a fixed list, so the choice of track is predictable. Playback time moves only through
 * v.advance(), while decoding has to be waited for with waitLoaded() after each new track. The
 * controller, the mixer and the install folder are shared by the whole process, so the fixture
 * resets or restores them around each test.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "controller/SoundController.h"
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"
#include "support/VirtualLoop.h"
#include "support/WorkerWait.h"

namespace fs = std::filesystem;

// The two tracks as short real MP3s (1 s and 1.5 s) in a private install
// folder, the mixer on the virtual device, time virtual.
class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Mixer::instance().resetForTests();
        rt::Mixer::instance().setDevice(std::make_unique<rt::VirtualAudioDevice>(v.loop));
        // mkdtemp writes the final name into this buffer, so it has to be a writable array.
        char pattern[] = "/tmp/tandrel-music-XXXXXX";
        dir = ::mkdtemp(pattern);
        // Kept so that TearDown() can put the shared setting back for later tests.
        m_install = rt::AppFolders::instance().installFolder();
        rt::AppFolders::instance().setInstallFolder(dir);
        fs::create_directories(dir / "assets/sound");
        // Matched to TRACKS by index: "Track IX (Fin).mp3" lasts 1 s and "Track VIII (now
        // version).mp3" 1.5 s. The timing tests rely on these lengths.
        const double lengths[] = {1.0, 1.5};
        for (size_t i = 0; i < 2; ++i) {
            const auto wav = dir / "t.wav";
            // Needs sox and lame on the machine. The quotes are required because the track names
            // contain spaces and parentheses, and && lets a failure of either tool reach the exit
            // status.
            const std::string cmd = "sox -n -r 44100 -b 16 -c 2 '" + wav.string() + "' synth " +
                                    std::to_string(lengths[i]) + " sine 440 vol 0.3 && lame --quiet '" +
                                    wav.string() + "' '" + (dir / "assets/sound" / SoundController::TRACKS[i]).string() +
                                    "'";
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
        // 0.2 selects the first track unless a test sets its own numbers.
        fixRandom({0.2});
    }
    void TearDown() override {
        rt::SharedInstances::resetAll();
        rt::Mixer::instance().resetForTests();
        rt::AppFolders::instance().setInstallFolder(m_install);
        fs::remove_all(dir);
    }

    SoundController& music() { return SoundController::instance(); }
    // The random numbers the controller draws, in turn (the last repeats).
    void fixRandom(std::vector<double> values) {
        // The lambda keeps its own copy of the list and a counter that stops at the last entry:
        // {0.2, 0.8} yields 0.2, 0.8, 0.8 and so on. The list must not be empty, or size() - 1
        // would wrap around.
        music().setRandomSource([values, i = size_t(0)]() mutable { return values[std::min(i++, values.size() - 1)]; });
    }
    // Waits for the decoder of the current track (not for time).
    void waitLoaded() {
        auto track = music().currentTrack();
        ASSERT_TRUE(track);
        // Failure ends the wait as well, so a missing file does not hang the test; a return from
        // here does not mean the track can play.
        ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return track->isLoaded() || track->failed(); }, "the decoder"));
    }
    std::string trackName() const {
        auto track = SoundController::instance().currentTrack();
        return track ? fs::path(track->url()).filename().string() : "none";
    }
    // Asks both the controller's channel and the mixer, since channel() still returns a channel
    // after it was stopped.
    bool playing() {
        auto& c = music().channel();
        return c && !c->stopped() && rt::Mixer::instance().playingCount() > 0;
    }

    VirtualLoop v;
    fs::path dir;

private:
    fs::path m_install;
};

TEST(SoundControllerTrackChoice, RoundsHalvesUp) {
    struct Case {
        double r;
        size_t index;
    };
    // The values on both sides of 0.5 pin the border, which gives each of the two tracks half of
    // the range.
    for (auto c : {Case{0.0, 0}, Case{0.4999, 0}, Case{0.5, 1}, Case{0.9999, 1}})
        EXPECT_EQ(SoundController::trackIndexFor(c.r), c.index) << c.r;
}

TEST_F(SoundControllerTest, VolumeFollowsStartLowerAndResume) {
    music().lowMusicVolume(); // no channel has existed yet: nothing
    EXPECT_DOUBLE_EQ(music().currentVolume(), 1.0);
    music().startMusic();
    waitLoaded();
    EXPECT_EQ(trackName(), "Track IX (Fin).mp3");
    EXPECT_DOUBLE_EQ(music().channel()->volume(), 0.5);
    music().removeSoundChannel();
    music().lowMusicVolume(); // the stopped channel still counts
    EXPECT_DOUBLE_EQ(music().channel()->volume(), 0.15);
    EXPECT_TRUE(music().isMusicEnabled()) << "removing the channel is not switching off";
    music().resumeMusic();
    EXPECT_TRUE(playing());
    EXPECT_DOUBLE_EQ(music().channel()->volume(), 0.15) << "the lowered volume stays for resume";
    v.advance(400);
    EXPECT_NEAR(music().channel()->position(), 400, 1);
    // Called while the track is already playing, to show that resuming goes back to the beginning
    // instead of carrying on from 400 ms.
    music().resumeMusic();
    EXPECT_NEAR(music().channel()->position(), 0, 1) << "resume restarts the track";
    music().startMusic();
    waitLoaded();
    EXPECT_DOUBLE_EQ(music().channel()->volume(), 0.5) << "startMusic plays at the normal volume again";
}

TEST_F(SoundControllerTest, SwitchedOffAtStartUpThenOnPlaysAtFullVolume) {
    music().setIsMusicEnabled(false);
    music().startMusic();
    EXPECT_FALSE(music().channel()) << "loaded but silent";
    EXPECT_EQ(trackName(), "Track IX (Fin).mp3");
    waitLoaded();
    music().resumeMusic();
    EXPECT_TRUE(playing());
    // The silent start never applied its 0.5, so the volume is still the initial 1.0.
    EXPECT_DOUBLE_EQ(music().channel()->volume(), 1.0);
}

TEST_F(SoundControllerTest, StopThenStartLoadsButStaysSilent) {
    music().startMusic();
    waitLoaded();
    music().stopMusic();
    EXPECT_FALSE(music().isMusicEnabled());
    EXPECT_FALSE(playing());
    // 0.7 picks the other track, so the changed name proves that startMusic() loaded something
    // even though nothing is heard.
    fixRandom({0.7});
    music().startMusic();
    EXPECT_EQ(trackName(), "Track VIII (now version).mp3");
    EXPECT_FALSE(playing());
}

TEST_F(SoundControllerTest, ATrackThatEndsChainsARandomOneAndAStoppedOneNever) {
    // One number per track: the start draws 0.2, the first chained track 0.2 again and the second
    // 0.8.
    fixRandom({0.2, 0.2, 0.8});
    music().startMusic();
    waitLoaded();
    music().lowMusicVolume();
    auto first = music().channel();
    // One millisecond short of the 1 s track, so the next step of 1 ms lands exactly on its end.
    v.advance(999);
    EXPECT_EQ(music().channel(), first);
    v.advance(1);
    ASSERT_NE(music().channel(), first) << "the end of a track starts the next";
    EXPECT_EQ(trackName(), "Track IX (Fin).mp3") << "a track may follow itself";
    EXPECT_DOUBLE_EQ(music().channel()->volume(), 0.15) << "at the current volume";
    waitLoaded();
    v.advance(1000);
    EXPECT_EQ(trackName(), "Track VIII (now version).mp3");
    waitLoaded();
    EXPECT_TRUE(playing());

    // Both ways of stopping are tried on the 1.5 s track. It is stopped at 500 ms, and the 3000 ms
    // that follow run well past the point where it would have ended.
    for (auto stop : {&SoundController::removeSoundChannel, &SoundController::stopMusic}) {
        music().resumeMusic();
        auto stopped = music().channel();
        v.advance(500);
        (music().*stop)();
        v.advance(3000);
        EXPECT_EQ(music().channel(), stopped) << "a stopped channel never chains";
        EXPECT_EQ(rt::Mixer::instance().playingCount(), 0u);
    }
}

TEST_F(SoundControllerTest, MissingTracksLeaveTheMusicSilent) {
    music().resumeMusic();
    EXPECT_TRUE(music().isMusicEnabled()) << "before any track: only the switch";
    EXPECT_FALSE(music().channel());
    // The files go before startMusic(), so the track is still chosen but its decoder fails.
    fs::remove_all(dir / "assets/sound");
    music().startMusic();
    waitLoaded();
    music().resumeMusic();
    EXPECT_TRUE(music().currentTrack()->failed());
    v.advance(5000);
    EXPECT_EQ(rt::Mixer::instance().playingCount(), 0u);
}
