#include <gtest/gtest.h>
#include "controller/VoiceRecorder.h"
#include "runtime/backend/headless/ScriptedCaptureDevice.h"
#include "runtime/core/Log.h"
#include "runtime/media/Microphone.h"
#include "src/AppFixture.h"

// A take lives in memory: a new one replaces it, and without a microphone
// nothing records (said on standard error).
class VoiceRecorderTest : public AppFixture {};

TEST_F(VoiceRecorderTest, ATakeIsReplacedByTheNextAndNeedsAMicrophone) {
    startApp();
    auto device = std::make_unique<rt::ScriptedCaptureDevice>();
    auto* microphone = device.get();
    rt::Microphone::instance().setCaptureDevice(std::move(device));
    {
        VoiceRecorder recorder;
        ASSERT_TRUE(recorder.record());
        microphone->push(std::vector<float>(1000, 0.5f));
        backend->loop().runTurn();
        EXPECT_NEAR(recorder.level(), 0.9, 0.01); // -6 dB of full scale on a 60 dB meter
        recorder.stop();
        EXPECT_EQ(recorder.state(), VoiceRecorder::State::TAKEN);
        EXPECT_EQ(recorder.take().size(), 1000u);
        EXPECT_DOUBLE_EQ(recorder.level(), 0);
        ASSERT_TRUE(recorder.record());
        microphone->push(std::vector<float>(300, 0.001f));
        backend->loop().runTurn();
        EXPECT_LT(recorder.level(), 0.1);
        recorder.stop();
        EXPECT_EQ(recorder.take().size(), 300u);
        // Samples after the stop are not part of the take.
        microphone->push(std::vector<float>(300, 0.5f));
        backend->loop().runTurn();
        EXPECT_EQ(recorder.take().size(), 300u);
        recorder.clear();
        EXPECT_EQ(recorder.state(), VoiceRecorder::State::EMPTY);
        EXPECT_FALSE(recorder.playBack());
    }
    rt::Microphone::instance().setCaptureDevice(std::make_unique<rt::ScriptedCaptureDevice>(false));
    {
        rt::Log::instance().clear();
        VoiceRecorder recorder;
        EXPECT_FALSE(recorder.record());
        EXPECT_EQ(recorder.state(), VoiceRecorder::State::EMPTY);
        EXPECT_TRUE(rt::Log::instance().contains("no microphone to record from"));
    }
}
