/*
 * Drives the whole application on a headless backend in virtual time and checks its startup order,
 * its size settings, and how the music and the Back key behave. Tests push time, window state or
 * keys into the backend, then read the outcome from the shared controllers and the recorded native
 * calls. The first test starts the app by hand, so that its listeners are in place before the
 * first phase. The controllers are singletons whose state outlives an app object, so a test that
 * starts the app repeatedly resets them between rounds. The music tests add real MP3 tracks in an
 * install folder of their own.
 */
#include <gtest/gtest.h>
#include "AppFixture.h"
#include "component/book/Book.h"
#include "controller/MicrophoneController.h"
#include "controller/MoreAppsController.h"
#include "controller/SettingController.h"
#include "controller/SoundController.h"
#include "controller/ViewController.h"
#include "enum/ViewEnum.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/Timer.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/media/SoundChannel.h"
#include "views/MainHomeView.h"

namespace fs = std::filesystem;

class MosberinTest : public AppFixture {};

TEST_F(MosberinTest, StartsInItsFixedOrder) {
    backend = std::make_unique<rt::HeadlessBackend>(1280, 800);
    app = std::make_shared<Mosberin>();
    // What each phase has done by its end (the app's own handler runs first).
    std::vector<std::string> phases;
    // The phase name is captured by value because the loop variable is gone by the time the event
    // fires; the list and the app are captured by reference and outlive the calls.
    for (const char* phase : {"preinitialize", "addedToStage", "initialize", "creationComplete"})
        app->addEventListener(phase, [&, phase](rt::Event& e) {
            // Only the app's own events make a row; one arriving from another target would add
            // rows and break the exact comparison below.
            if (e.target() != app.get()) return;
            // A row is a snapshot of what exists at that moment, so one comparison checks the
            // order of several side effects. For example, native=10 at "initialize" means that the
            // ten native calls listed below were already made.
            phases.push_back(std::string(phase) + " mic=" + (rt::SharedInstance<MicrophoneController>::exists() ? "y" : "n") +
                             " file=" + (fs::exists(settingsPath()) ? "y" : "n") +
                             " font=" + std::to_string(Config::FONT_SIZE()) +
                             " native=" + std::to_string(native.calls().size()) + " created=" + (app->created() ? "y" : "n"));
        });
    app->start(backend->stagePtr());
    EXPECT_FALSE(app->created()) << "creation completes at the next update";
    backend->loop().runTurn();

    // The framework reports the stage while it initialises; the stage step
    // waits for the initialisation (settings file, then volume) to end.
    EXPECT_EQ(phases, (std::vector<std::string>{
                          "preinitialize mic=y file=n font=0 native=0 created=n",
                          "addedToStage mic=y file=n font=0 native=0 created=n",
                          "initialize mic=y file=y font=40 native=10 created=n",
                          "creationComplete mic=y file=y font=40 native=10 created=y",
                      }));
    // Order and arguments must both match, so a startup call that is added, dropped or moved fails
    // here. The volume comes second, after the settings file has been dealt with.
    EXPECT_EQ(native.lines(), (std::vector<std::string>{
                                  "initMe()",
                                  "setVolumeLevel(0.5)",
                                  "flurry_startSession(\"GOOGLEPLAY0000000000\", false)",
                                  "flurry_logEvent(\"Start app\")",
                                  "initOpenUDID()",
                                  "startGoogleAnalytics(\"UA-00000000-00\", false)",
                                  "trackGAEvent(\"App\", \"Event\", \"Startup\", \"1\")",
                                  "startAppBooster(\"\", false)",
                                  "startMobileAppTracker(\"0000\", \"00000000000000000000000000000000\")",
                                  "stopSplashActivity(true)",
                              }));
    EXPECT_EQ(Mosberin::defaultMoreAppsPath(), "app:/assets/data/moreapps_default_gp/xml.xml");
    EXPECT_EQ(backend->stage().quality(), "low");
    EXPECT_EQ(ViewController::instance().currentView(), ViewController::instance().mainHomeView().get());
    EXPECT_EQ(app->viewContainer()->numChildren(), 1);
    EXPECT_TRUE(app->splashShown()) << "the scripted device leaves the splash to the framework";
    // One second of virtual time is enough for the splash to go; it was still up straight after
    // creation.
    backend->advanceMs(1000);
    EXPECT_FALSE(app->splashShown());
}

TEST_F(MosberinTest, WithoutAServiceAddressNoRequestLeavesTheApp) {
    // The default deployment: collection, banners, start-up banner and report all stay home.
    const size_t before = rt::UrlLoader::requestsSent();
    // The request counter is static and may already hold requests from earlier tests, so the test
    // compares it with its value before the start instead of with zero.
    startApp();
    backend->advanceMs(130000); // past every retry
    EXPECT_EQ(rt::UrlLoader::requestsSent(), before);
}

TEST_F(MosberinTest, FontSizeFollowsTheApplicationHeight) {
    // The size is not proportional to the height: 800 gives 40 but 1600 gives 84, while 600 and
    // 640 share 30. Very small heights bottom out at 0 and never go negative.
    const std::vector<std::pair<int, int>> table = {{480, 22},  {600, 30},  {640, 30},  {720, 36}, {768, 38},
                                                    {800, 40},  {1080, 54}, {1200, 62}, {1600, 84}, {50, 0},
                                                    {100, 2},   {0, 0}};
    for (auto [h, size] : table) EXPECT_EQ(Mosberin::fontSizeFor(h), size) << "height " << h;
}

TEST_F(MosberinTest, ConfigTakesTheApplicationSizeOnce) {
    startApp(1024, 600);
    EXPECT_EQ(Config::FONT_SIZE(), 30);
    Config& config = Config::instance();
    EXPECT_EQ(config.applicationWidth(), 1024u);
    EXPECT_EQ(config.applicationHeight(), 600u);
    // A later resize must neither replace the instance nor change its height: it stays at 600, the
    // height that gave font size 30.
    backend->resize(1920, 1080);
    EXPECT_EQ(&Config::instance(), &config);
    EXPECT_EQ(Config::instance().applicationHeight(), 600u);
}

// The music on the cover, with the app in the background and back.
class MosberinMusicTest : public MosberinTest {
protected:
    void SetUp() override {
        MosberinTest::SetUp();
        // The two music tracks as real, short MP3s in a private install folder.
        install = storage / "install";
        fs::create_directories(install / "assets/sound");
        for (const char* track : SoundController::TRACKS) {
            // Needs the sox and lame command-line tools. If sox fails, lame is skipped and the
            // non-zero result ends the set-up. Each track lasts 30 seconds, longer than any music
            // test here runs, so music never stops merely because a track ran out.
            const std::string cmd = "sox -n -r 44100 -b 16 -c 1 '" + (storage / "t.wav").string() +
                                    "' synth 30 sine 440 vol 0.3 && lame --quiet '" + (storage / "t.wav").string() +
                                    "' '" + (install / "assets/sound" / track).string() + "'";
            ASSERT_EQ(std::system(cmd.c_str()), 0);
        }
        rt::AppFolders::instance().setInstallFolder(install);
    }
    // A failed ASSERT leaves only this helper, not the calling test, and it requires the helper to
    // return void.
    void startMusicOnCover() {
        startApp();
        SoundController::instance().startMusic();
        ASSERT_TRUE(SoundController::instance().channel());
    }
    // A missing channel and a stopped one both count as silence.
    bool musicPlaying() const {
        auto& channel = SoundController::instance().channel();
        return channel && !channel->stopped();
    }
    fs::path install;
};

TEST_F(MosberinMusicTest, DeactivationWithinTheFirstSecondLeavesTheMusicPlaying) {
    startMusicOnCover();
    backend->advanceMs(500);
    // At 500 ms the music is left alone, though the deactivation itself is still noted. As nothing
    // was stopped, no lock screen timer is needed on return.
    backend->setMinimized(true);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(SettingController::instance().isViewDeactivated());
    backend->setMinimized(false);
    EXPECT_FALSE(SettingController::instance().isViewDeactivated());
    EXPECT_EQ(ViewController::instance().lockScreenTimer(), nullptr);
}

TEST_F(MosberinMusicTest, MusicComesBackOnlyWhenUnlocked) {
    startMusicOnCover();
    backend->advanceMs(1000);
    ASSERT_TRUE(app->musicControl());
    native.answer("isHasFocus", false);
    backend->setMinimized(true);
    EXPECT_FALSE(musicPlaying());
    EXPECT_TRUE(SoundController::instance().isMusicEnabled()) << "stopping is not switching off";
    backend->setMinimized(false); // activated while the device still reports it is locked
    // Three ticks fit into 1600 ms and a fourth into the next 500, as with a half-second tick at
    // 500, 1000, 1500 and 2000 ms. Each of the first three finds the device locked; the fourth
    // finds it unlocked, starts the music and ends the timer.
    backend->advanceMs(1600);
    EXPECT_FALSE(musicPlaying());
    EXPECT_EQ(ViewController::instance().lockScreenTimer()->currentCount(), 3);
    native.answer("isHasFocus", true);
    backend->advanceMs(500);
    EXPECT_TRUE(musicPlaying());
    EXPECT_FALSE(ViewController::instance().lockScreenTimer()->running());
    // Holding the channel itself lets the last check tell one resumption from several: a second
    // start would put another channel in its place.
    auto channel = SoundController::instance().channel();
    backend->advanceMs(2000);
    EXPECT_EQ(SoundController::instance().channel(), channel) << "resumed once";
}

TEST_F(MosberinMusicTest, DeactivationInTheBookLeavesTheMusicAlone) {
    startMusicOnCover();
    backend->advanceMs(1000);
    // The first second has passed, as in the test above, so only the open page can be what keeps
    // the music playing.
    Book::instance().setCurrentPageIndex(3);
    backend->setMinimized(true);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(SettingController::instance().isViewDeactivated());
    backend->setMinimized(false);
    EXPECT_EQ(ViewController::instance().lockScreenTimer(), nullptr);
}

TEST_F(MosberinTest, ActivationBeforeCreationCompleteDoesNothing) {
    startApp(1280, 800, false);
    backend->setMinimized(true);
    EXPECT_FALSE(SettingController::instance().isViewDeactivated());
}

TEST_F(MosberinTest, BackKeyExitsFromEveryView) {
    for (const char* view : {ViewEnum::COVER, ViewEnum::PAGE, ViewEnum::LAST, ViewEnum::ACTIVITY}) {
        SCOPED_TRACE(view);
        startApp();
        ViewController::instance().setView(view);
        backend->advanceMs(600);
        // Enter is the control: it shows that an ordinary key does not quit, so the request that
        // follows comes from Back.
        backend->key(rt::KeyboardEvent::ENTER);
        EXPECT_FALSE(backend->loop().quitRequested());
        backend->key(rt::KeyboardEvent::BACK);
        EXPECT_TRUE(backend->loop().quitRequested());
        EXPECT_EQ(ViewController::instance().currentView()->name(), view) << "Back never navigates";
        // Each round needs a fresh app and loop, since a quit request left from the last round
        // would fail the check after Enter. The singletons and the app go before the backend whose
        // stage they were using.
        rt::SharedInstances::resetAll();
        app.reset();
        rt::Mixer::instance().resetForTests();
        backend.reset();
        rt::NativeApplication::instance().resetForTests();
    }
}
