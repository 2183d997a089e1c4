#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>
#include "AndroidExtension/AndroidExtension.h"
#include "controller/MicrophoneController.h"
#include "enum/MarketsEnum.h"
#include "event/MicrophoneEvent.h"
#include "runtime/backend/headless/ScriptedCaptureDevice.h"
#include "runtime/backend/sdl/SdlCaptureDevice.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/Log.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/SampleDataEvent.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/native/ScriptedNativeSide.h"
#include "support/ThreadWait.h"
#include "support/VirtualLoop.h"

namespace {

// The controller on a scripted microphone and a scripted device extension
// (focused: not locked), on virtual time; every case starts with a new
// controller, so the maximum starts at 0.5 again.
class MicrophoneControllerTest : public ::testing::Test {
protected:
    // The focus answer and the native side are in place before fresh() first creates the
    // controller, so the lock state can be asked for from the start.
    void SetUp() override {
        native.answer("isHasFocus", true);
        native.installFor(AndroidExtension::EXTENSION_ID);
        fresh();
    }
    void TearDown() override {
        rt::SharedInstances::resetAll();
        rt::Microphone::instance().resetForTests();
        rt::ExtensionContext::uninstallNativeSide(AndroidExtension::EXTENSION_ID);
    }
    // Order matters: the old controller goes first, the microphone is reset and given its new
    // device, and only then does controller() create the next instance for the recorder to listen
    // to. The new recorder also starts with an empty list.
    void fresh() {
        rt::SharedInstances::resetAll();
        rt::Microphone::instance().resetForTests();
        auto scripted = std::make_unique<rt::ScriptedCaptureDevice>();
        // The microphone takes ownership in the next step; this plain pointer stays for pushing
        // batches and pulling the plug, and is replaced at the next fresh().
        device = scripted.get();
        rt::Microphone::instance().setCaptureDevice(std::move(scripted));
        recorder = std::make_unique<rt::EventRecorder>();
        recorder->listen(controller(), MicrophoneEvent::MICROPHONE_CHANGE_ACTIVITY);
    }
    MicrophoneController& controller() { return MicrophoneController::instance(); }
    // One batch whose samples average `mean` in absolute value.
    void blow(double mean) {
        std::vector<float> batch(512);
        // The sign alternates, so the plain average is 0 and a level can come from the absolute
        // values alone.
        for (size_t i = 0; i < batch.size(); ++i) batch[i] = static_cast<float>(i % 2 ? -mean : mean);
        device->push(batch);
        // The batch is handled within this turn, so a resulting event is already recorded when
        // blow() returns.
        v.loop.runTurn();
    }
    std::string announced() const {
        std::string out;
        // Keeps what follows the first space of a recorded line, which is the level. A line
        // without a space is kept whole, because npos + 1 wraps round to 0.
        for (const auto& line : recorder->lines()) out += (out.empty() ? "" : " ") + line.substr(line.find(' ') + 1);
        return out;
    }

    VirtualLoop v;
    rt::ScriptedNativeSide native;
    rt::ScriptedCaptureDevice* device = nullptr;
    std::unique_ptr<rt::EventRecorder> recorder;
};

} // namespace

TEST_F(MicrophoneControllerTest, BatchesAnnounceTheLevelOnlyWhenItMovedByMoreThanFive) {
    // A batch: its mean (exact in binary, so the levels are exact), "lock",
    // "unlock" or "empty".
    struct Case {
        const char* name;
        std::vector<std::string> batches;
        const char* announced;
        int currentActivity;
    };
    const Case cases[] = {
        {"a first batch at level 5 is not announced", {"0.02734375"}, "", 0},
        {"a first batch at level 6 is", {"0.03125"}, "6", 6},
        {"a steady sound once, then only a drift beyond 5", {"0.25", "0.25", "0.2734375", "0.25", "0.28125"}, "50 56", 56},
        {"a loud blow raises the maximum for good", {"0.75", "0.375", "0.75", "0.5", "0.25"}, "100 50 100 66 33", 33},
        {"while locked nothing is measured", {"lock", "1.0", "0.25", "unlock", "0.25"}, "50", 50},
        {"an empty batch is level 0 and keeps the maximum", {"0.25", "empty", "0.25"}, "50 0 50", 50},
        {"samples that are no number are silence", {"0.25", "nan", "0.25"}, "50 0 50", 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        native.answer("isHasFocus", true);
        controller().activateMicrophone();
        for (const std::string& b : c.batches) {
            if (b == "lock" || b == "unlock") {
                native.answer("isHasFocus", b == "unlock");
            } else if (b == "nan") {
                std::vector<float> batch(512, std::numeric_limits<float>::quiet_NaN());
                batch[1] = std::numeric_limits<float>::infinity();
                device->push(batch);
                v.loop.runTurn();
            } else if (b == "empty") {
                // The capture never cuts one, so it is sent as the microphone would.
                rt::SampleDataEvent none({});
                rt::Microphone::instance().dispatchEvent(none);
            } else {
                blow(std::stod(b));
            }
        }
        EXPECT_EQ(announced(), c.announced);
        EXPECT_EQ(controller().currentActivity(), c.currentActivity);
    }
}

// The SDL device hands over 128 samples at a time; the level is that of the
// last 512 (46 ms), so a blow counts at its third batch (35 ms) while a click
// or speech never reaches the blow's 50.
TEST_F(MicrophoneControllerTest, ShortBatchesAreMeasuredOverTheLast512Samples) {
    // Steps: "blowN" N batches of a blow (mean 0.4375, level 87), "quietN" N of
    // silence, "click" a 10 ms full-scale click across two batches and the 46
    // ms after it, "speech" a second of syllables as loud as a voice close to
    // the microphone (0.1875, level 37) with short pauses, "lock", "unlock",
    // "restart" (a stop and a new capture).
    struct Case {
        const char* name;
        std::vector<std::string> steps;
        const char* announced; // null: only the loudest level is checked
        int loudest;
    };
    const Case cases[] = {
        {"a blow passes 50 at its third batch", {"blow4"}, "21 43 65 87", 87},
        {"a click is no blow and leaves the maximum", {"quiet4", "click", "blow4"}, "22 42 20 0 21 43 65 87", 87},
        {"speech is no blow", {"speech"}, nullptr, 37},
        {"a lock forgets what was heard before it", {"blow3", "lock", "blow1", "unlock", "quiet1"}, "21 43 65 0", 65},
        {"a new capture starts from silence", {"blow3", "restart", "quiet1"}, "21 43 65 0", 65},
    };
    const auto batches = [&](float value, int count) {
        for (int b = 0; b < count; ++b) {
            std::vector<float> batch(128);
            for (size_t i = 0; i < batch.size(); ++i) batch[i] = i % 2 ? -value : value;
            device->push(batch);
            v.loop.runTurn();
        }
    };
    const auto pushInBatches = [&](const std::vector<float>& sound) {
        for (size_t at = 0; at < sound.size(); at += 128) {
            device->push(std::vector<float>(sound.begin() + static_cast<std::ptrdiff_t>(at),
                                            sound.begin() + static_cast<std::ptrdiff_t>(std::min(at + 128, sound.size()))));
            v.loop.runTurn();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        native.answer("isHasFocus", true);
        controller().activateMicrophone();
        for (const std::string& step : c.steps) {
            if (step.rfind("blow", 0) == 0) {
                batches(0.4375f, std::stoi(step.substr(4)));
            } else if (step.rfind("quiet", 0) == 0) {
                batches(0.0f, std::stoi(step.substr(5)));
            } else if (step == "click") {
                std::vector<float> sound(6 * 128, 0.0f);
                for (size_t i = 70; i < 70 + 110; ++i) sound[i] = i % 2 ? -1.0f : 1.0f;
                pushInBatches(sound);
            } else if (step == "speech") {
                std::vector<float> sound;
                for (int syllable = 0; syllable < 5; ++syllable) {
                    for (int i = 0; i < 1654; ++i) sound.push_back(i % 2 ? -0.1875f : 0.1875f);
                    sound.insert(sound.end(), 662, 0.0f);
                }
                pushInBatches(sound);
            } else if (step == "lock" || step == "unlock") {
                native.answer("isHasFocus", step == "unlock");
            } else if (step == "restart") {
                controller().stopMicrophone();
                controller().activateMicrophone();
            }
        }
        int loudest = 0;
        for (size_t i = 0; i < recorder->events().size(); ++i)
            loudest = std::max(loudest, recorder->at<MicrophoneEvent>(i)->activity());
        EXPECT_EQ(loudest, c.loudest) << announced();
        if (c.announced) {
            EXPECT_EQ(announced(), c.announced);
        }
    }
}

TEST_F(MicrophoneControllerTest, SetsUpTheMicrophoneAndStopsHalfASecondAfterDeactivation) {
    auto& mic = controller().microphone();
    EXPECT_EQ(&mic, &rt::Microphone::instance());
    EXPECT_EQ(mic.rate(), 11);
    EXPECT_DOUBLE_EQ(mic.gain(), 50.0);
    EXPECT_FALSE(mic.loopBack());
    EXPECT_TRUE(mic.useEchoSuppression());

    blow(0.25);
    EXPECT_EQ(announced(), "") << "no level without a capture";
    controller().activateMicrophone();
    controller().activateMicrophone();
    EXPECT_TRUE(mic.capturing());
    EXPECT_EQ(device->rate(), rt::Microphone::RATE_HZ);

    controller().diactivateMicrophone();
    v.advance(499);
    EXPECT_TRUE(mic.capturing());
    v.advance(1);
    EXPECT_FALSE(mic.capturing());

    // Activated again within the 500 ms (a quick page turn): the newer
    // activation cancels the pending stop and the capture goes on.
    controller().activateMicrophone();
    controller().diactivateMicrophone();
    v.advance(200);
    controller().activateMicrophone();
    v.advance(1000);
    EXPECT_TRUE(mic.capturing());
    // Two stops in a row: one stop, 500 ms after the first.
    controller().diactivateMicrophone();
    v.advance(300);
    controller().diactivateMicrophone();
    v.advance(199);
    EXPECT_TRUE(mic.capturing());
    v.advance(1);
    EXPECT_FALSE(mic.capturing());
    blow(0.25);
    EXPECT_EQ(announced(), "");
}

TEST_F(MicrophoneControllerTest, TheAmazonRuleAndTheDevicesAnswerDecideSupport) {
    struct Case {
        const char* market;
        unsigned width, height;
        bool hasMicrophone, supported;
    };
    // On the Amazon market a 1024 wide screen is refused at heights 580 and 600 even with a
    // microphone, but accepted at 640, and so is a 1280 wide one at 600. On the other market the
    // same 1024x600 passes, and a missing microphone decides alone.
    for (const Case c : {Case{MarketsEnum::AMAZON, 1024, 600, true, false}, Case{MarketsEnum::AMAZON, 1024, 580, true, false},
                         Case{MarketsEnum::AMAZON, 1024, 640, true, true}, Case{MarketsEnum::AMAZON, 1280, 600, true, true},
                         Case{MarketsEnum::GOOGLE, 1024, 600, true, true}, Case{MarketsEnum::GOOGLE, 1280, 800, false, false}}) {
        SCOPED_TRACE(std::string(c.market) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(MicrophoneController::isSupportedOn(c.market, c.width, c.height, c.hasMicrophone), c.supported);
    }
    EXPECT_TRUE(controller().isSupported());
    // The same controller changes its answer, so support has to be asked of the device each time
    // and not remembered.
    device->unplug();
    EXPECT_FALSE(controller().isSupported());
}

TEST_F(MicrophoneControllerTest, AnUnpluggedMicrophoneEndsTheCaptureAndALaterActivationTriesAgain) {
    auto& mic = controller().microphone();
    controller().activateMicrophone();
    blow(0.25);
    device->unplug();
    // The loss takes effect in a loop turn, which ends the capture and writes the log line.
    v.loop.runTurn();
    EXPECT_FALSE(mic.capturing());
    EXPECT_TRUE(rt::Log::instance().contains("the microphone went away"));
    blow(0.5);
    controller().activateMicrophone();
    EXPECT_FALSE(mic.capturing()) << "still unplugged";

    device->plug();
    // The failed attempt above must not block this one. The controller is still the same, with its
    // maximum at 0.5, so 0.25 gave 50 and 0.5 now gives 100.
    controller().activateMicrophone();
    EXPECT_TRUE(mic.capturing());
    blow(0.5);
    EXPECT_EQ(announced(), "50 100");
}

// The real path: SDL's disk driver plays a recorded blow (made with sox at
// build time) into a capture of the default device.
TEST_F(MicrophoneControllerTest, ARecordedBlowThroughSdlRaisesTheLevelAboveFifty) {
    const char* build = std::getenv("TANDREL_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::filesystem::path blowFile = std::filesystem::path(build) / "fixtures" / "blow.raw";
    ASSERT_TRUE(std::filesystem::exists(blowFile)) << blowFile;
    char pattern[] = "/tmp/tandrel-blow-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", blowFile.c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);

    rt::Microphone::instance().setCaptureDevice(std::make_unique<rt::SdlCaptureDevice>());
    ASSERT_TRUE(controller().isSupported());
    controller().activateMicrophone();
    ASSERT_TRUE(controller().microphone().capturing());
    // 2.2 s of recording: quiet, a burst, quiet, a burst.
    long long heard = 0;
    const auto counting = controller().microphone().addEventListener(rt::SampleDataEvent::SAMPLE_DATA, [&](rt::Event& e) {
        heard += static_cast<long long>(static_cast<rt::SampleDataEvent&>(e).data().size());
    });
    // SDL's thread delivers: the samples that have arrived are its progress.
    ASSERT_TRUE(ThreadWait::until(
        v.loop, [&] { return heard >= 2 * rt::Microphone::RATE_HZ; }, "2 s of samples from SDL", [&] { return heard; },
        [&] { return controller().microphone().capturing() ? std::string() : "the capture ended"; }));
    controller().microphone().removeEventListener(counting);
    controller().diactivateMicrophone();
    v.advance(500);
    EXPECT_FALSE(controller().microphone().capturing());

    int loudest = 0;
    for (size_t i = 0; i < recorder->events().size(); ++i)
        loudest = std::max(loudest, recorder->at<MicrophoneEvent>(i)->activity());
    EXPECT_GT(loudest, 50) << announced();
    EXPECT_NE(announced().find(" 0"), std::string::npos) << "the quiet between the bursts: " << announced();

    rt::Microphone::instance().resetForTests();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove_all(dir);
}
