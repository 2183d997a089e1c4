#include <gtest/gtest.h>
#include <cstdlib>
#include "AudioFixture.h"
#include "runtime/backend/sdl/SdlAudioDevice.h"

using namespace rt;

namespace {
// SDL reads its driver from the environment when audio starts.
struct AudioDriver {
    explicit AudioDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};
} // namespace

using SdlAudioDeviceTest = AudioFixture;

// SDL's dummy driver consumes the mixer's output on SDL's audio thread.
TEST_F(SdlAudioDeviceTest, PlaysThroughSdlToTheEnd) {
    AudioDriver driver("dummy");
    Sound sound(makeMp3("blip", 0.2));
    waitLoaded(sound);
    Mixer::instance().setDevice(std::make_unique<SdlAudioDevice>());
    ASSERT_NE(Mixer::instance().device()->name().find("SDL"), std::string::npos);
    auto channel = sound.play();
    int ends = 0;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++ends; });
    while (ends == 0) ASSERT_TRUE(v.loop.waitForPosted(std::chrono::milliseconds(5000))) << "SDL never played it";
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(channel->position(), 200.0);
}

TEST_F(SdlAudioDeviceTest, WithoutASoundCardTheAppRunsSilentlyAndKeepsTime) {
    AudioDriver driver("no-such-driver");
    Mixer::instance().setDevice(std::make_unique<SdlAudioDevice>());
    EXPECT_EQ(Mixer::instance().device()->name(), "silent");
    Sound sound(makeMp3("quiet", 0.5));
    waitLoaded(sound);
    auto channel = sound.play();
    long long endedAt = -1;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { endedAt = v.nowMs(); });
    v.advance(300);
    EXPECT_DOUBLE_EQ(channel->position(), 300.0);
    v.advance(300);
    EXPECT_EQ(endedAt, 500);
}

// With nothing playing SDL's thread sleeps instead of mixing silence 43
// times a second; the next sound wakes it and still plays whole to its end.
TEST_F(SdlAudioDeviceTest, SleepsWhileNothingPlaysAndWakesForTheNextSound) {
    AudioDriver driver("dummy");
    Sound sound(makeMp3("blip", 0.2));
    waitLoaded(sound);
    auto sdl = std::make_unique<SdlAudioDevice>();
    const SdlAudioDevice* device = sdl.get();
    Mixer::instance().setDevice(std::move(sdl));
    ASSERT_NE(Mixer::instance().device()->name().find("SDL"), std::string::npos);
    for (int round = 0; round < 2; ++round) {
        // Real time on SDL's side: half a second of silence, then it sleeps
        // (later on a busy machine; the deadline only bounds a failure).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!device->asleep()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "SDL's thread never slept";
            v.loop.waitForPosted(std::chrono::milliseconds(20));
        }
        auto channel = sound.play();
        int ends = 0;
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++ends; });
        while (ends == 0) ASSERT_TRUE(v.loop.waitForPosted(std::chrono::seconds(60))) << "it never woke";
        EXPECT_DOUBLE_EQ(channel->position(), 200.0) << round;
    }
}
