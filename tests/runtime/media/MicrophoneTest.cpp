/*
 * Tests the shared Microphone from a capture device's samples to the SampleDataEvents a listener
 * gets. Most cases use a scripted device; pushed samples wait for a turn of the virtual loop
 * before they are delivered, and received() joins the recorded batches for comparison. The last
 * case reads a file through SDL instead, where the samples come from SDL's own thread. The
 * microphone is reset around each case because its instance is shared.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include "runtime/backend/headless/ScriptedCaptureDevice.h"
#include "runtime/backend/sdl/SdlCaptureDevice.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/SampleDataEvent.h"
#include "support/ThreadWait.h"
#include "support/VirtualLoop.h"

using namespace rt;

namespace {

struct MicrophoneTest : ::testing::Test {
    void SetUp() override { Microphone::instance().resetForTests(); }
    void TearDown() override { Microphone::instance().resetForTests(); }

    // The microphone takes ownership, so the raw pointer is taken before the move and holds only
    // while the microphone keeps this device.
    ScriptedCaptureDevice* useScripted(bool available = true) {
        auto device = std::make_unique<ScriptedCaptureDevice>(available);
        auto* raw = device.get();
        Microphone::instance().setCaptureDevice(std::move(device));
        return raw;
    }

    VirtualLoop v;
};

std::vector<float> received(const EventRecorder& rec) {
    std::vector<float> all;
    for (size_t i = 0; i < rec.events().size(); ++i)
        if (auto* e = rec.at<SampleDataEvent>(i)) all.insert(all.end(), e->data().begin(), e->data().end());
    return all;
}

} // namespace

TEST_F(MicrophoneTest, DeliversBatchesOfAtMost512OnTheLoopWithGainApplied) {
    auto* device = useScripted();
    auto& mic = Microphone::instance();
    EXPECT_EQ(mic.rate(), 11);
    EXPECT_DOUBLE_EQ(mic.gain(), 50.0);
    EXPECT_FALSE(mic.loopBack());
    mic.setUseEchoSuppression(true);
    EventRecorder rec;
    rec.listen(mic, SampleDataEvent::SAMPLE_DATA);

    mic.start();
    ASSERT_TRUE(mic.capturing());
    EXPECT_EQ(device->rate(), Microphone::RATE_HZ);
    // 1200 samples split as 512 + 512 + 176, so the last batch is a short one.
    std::vector<float> samples(1200);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i % 2 ? -0.3f : 0.6f);
    device->push(samples);
    EXPECT_TRUE(rec.events().empty()); // only on the loop's next turn
    v.loop.runTurn();
    ASSERT_EQ(rec.events().size(), 3u);
    EXPECT_EQ(rec.lines(), (std::vector<std::string>{"sampleData 512 samples", "sampleData 512 samples",
                                                     "sampleData 176 samples"}));
    EXPECT_EQ(received(rec), samples); // gain 50 leaves the level

    struct Case {
        double gain;
        float loud, quiet;
    };
    // The factor is gain / 50 and the result is held to 1.0. Gain 100 doubles: 0.6 would be 1.2
    // and becomes 1.0, -0.3 becomes -0.6. Gain 150 gives the same, not the -0.9 of a factor of
    // three, so the gain itself stops at 100.
    for (const Case c : {Case{100, 1.0f, -0.6f}, Case{25, 0.3f, -0.15f}, Case{0, 0.0f, 0.0f}, Case{150, 1.0f, -0.6f}}) {
        rec.clear();
        mic.setGain(c.gain);
        device->push({0.6f, -0.3f});
        v.loop.runTurn();
        EXPECT_EQ(received(rec), (std::vector<float>{c.loud, c.quiet})) << c.gain;
    }

    mic.stop();
    rec.clear();
    device->push(samples);
    v.loop.runTurn();
    EXPECT_TRUE(rec.events().empty());
}

TEST_F(MicrophoneTest, SamplesInFlightWhenStoppedAreDropped) {
    auto* device = useScripted();
    auto& mic = Microphone::instance();
    EventRecorder rec;
    rec.listen(mic, SampleDataEvent::SAMPLE_DATA);
    mic.start();
    device->push(std::vector<float>(100, 0.1f));
    // Comes between the push and the turn that would have delivered the samples, so a delivery
    // already pending must be dropped too.
    mic.stop();
    v.loop.runTurn();
    EXPECT_TRUE(rec.events().empty());
}

TEST_F(MicrophoneTest, WithoutAMicrophoneNothingIsCaptured) {
    useScripted(false);
    auto& mic = Microphone::instance();
    EXPECT_FALSE(Microphone::isSupported());
    // Starting without a device is allowed and leaves capturing() false.
    mic.start();
    EXPECT_FALSE(mic.capturing());
}

// A recording of speech asks the device for its own rate; asking again at
// the other rate restarts the capture there, and the same rate changes nothing.
TEST_F(MicrophoneTest, ACaptureAtAnotherRateRestartsTheDevice) {
    auto* device = useScripted();
    auto& mic = Microphone::instance();
    mic.start(44100);
    EXPECT_EQ(device->rate(), 44100);
    EXPECT_EQ(mic.captureRateHz(), 44100);
    // Without an argument start() asks for RATE_HZ, and no stop() is needed between the two rates.
    mic.start();
    EXPECT_TRUE(mic.capturing());
    EXPECT_EQ(device->rate(), Microphone::RATE_HZ);
    EXPECT_EQ(mic.captureRateHz(), Microphone::RATE_HZ);
    // Swapping the device keeps the running capture's rate.
    mic.start(44100);
    // No start() follows, so the swap itself must start the new device.
    auto* next = useScripted();
    EXPECT_TRUE(mic.capturing());
    EXPECT_EQ(next->rate(), 44100);
}

// End to end through SDL's disk driver: it "records" the raw floats of a file.
TEST_F(MicrophoneTest, CapturesThroughSdlFromAFile) {
    char pattern[] = "/tmp/tandrel-mic-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    // Three full batches of 512. The values climb from 0 to 0.495 and repeat every 100 samples, so
    // a lost batch would shift what follows by 12 and fail the comparison.
    std::vector<float> recording(1536);
    for (size_t i = 0; i < recording.size(); ++i) recording[i] = static_cast<float>(i % 100) / 200.0f;
    {
        // The enclosing block closes the stream, so the samples are written out before SDL opens
        // the file.
        std::ofstream out(dir / "in.raw", std::ios::binary);
        out.write(reinterpret_cast<const char*>(recording.data()), static_cast<std::streamsize>(recording.size() * sizeof(float)));
    }
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILEIN", (dir / "in.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "1", 1);

    auto& mic = Microphone::instance();
    // The variables above are set first because SDL reads them when it starts audio and opens the
    // device.
    mic.setCaptureDevice(std::make_unique<SdlCaptureDevice>());
    ASSERT_TRUE(Microphone::isSupported());
    EventRecorder rec;
    rec.listen(mic, SampleDataEvent::SAMPLE_DATA);
    mic.start();
    ASSERT_TRUE(mic.capturing());
    // SDL's thread delivers: what has arrived is its progress.
    ASSERT_TRUE(ThreadWait::until(
        v.loop, [&] { return received(rec).size() >= recording.size(); }, "the file's samples from SDL",
        [&] { return static_cast<long long>(received(rec).size()); },
        [&] { return mic.capturing() ? std::string() : "the capture ended"; }));
    mic.stop();
    for (size_t i = 0; i < rec.events().size(); ++i) EXPECT_LE(rec.at<SampleDataEvent>(i)->data().size(), 512u);
    auto all = received(rec);
    // The wait ends at 1536 samples or more, so what arrived beyond the file's own length is cut
    // off before comparing.
    all.resize(recording.size());
    EXPECT_EQ(all, recording);
    Microphone::instance().resetForTests();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::filesystem::remove_all(dir);
}
