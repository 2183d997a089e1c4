#include <gtest/gtest.h>
#include <cstdlib>
#include "AudioFixture.h"
#include "runtime/backend/sdl/SdlAudioDevice.h"
#include "support/ThreadWait.h"

using namespace rt;

namespace {
// SDL reads its driver from the environment when audio starts.
struct AudioDriver {
    explicit AudioDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    ~AudioDriver() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

// SDL's thread is not ours: what it has pulled is its progress. From a
// start, it pulls the sound, then half a second of silence, then sleeps;
// pulling much beyond that is a fault, not a slow machine.
class SdlThreadWatch {
public:
    SdlThreadWatch(const SdlAudioDevice& device, std::int64_t soundFrames)
        : m_device(device), m_from(device.framesPulled()),
          m_budget(soundFrames + SdlAudioDevice::SLEEP_AFTER_FRAMES + 4 * SdlAudioDevice::BLOCK_FRAMES) {}

    ::testing::AssertionResult until(rt::EventLoop& loop, const ThreadWait::Check& done, const std::string& what) const {
        return ThreadWait::until(
            loop, done, what, [this] { return static_cast<long long>(m_device.framesPulled()); },
            [this]() -> std::string {
                if (m_device.asleep()) return {};
                const std::int64_t pulled = m_device.framesPulled() - m_from;
                if (pulled <= m_budget) return {};
                return "SDL's thread pulled " + std::to_string(pulled) + " frames, past the sound and the silence before it sleeps";
            });
    }

private:
    const SdlAudioDevice& m_device;
    std::int64_t m_from;
    std::int64_t m_budget;
};

constexpr std::int64_t BLIP_FRAMES = Mixer::SAMPLE_RATE / 5;
} // namespace

using SdlAudioDeviceTest = AudioFixture;

// SDL's dummy driver consumes the mixer's output on SDL's audio thread.
TEST_F(SdlAudioDeviceTest, PlaysThroughSdlToTheEnd) {
    AudioDriver driver("dummy");
    Sound sound(makeMp3("blip", 0.2));
    waitLoaded(sound);
    auto sdl = std::make_unique<SdlAudioDevice>();
    const SdlAudioDevice& device = *sdl;
    Mixer::instance().setDevice(std::move(sdl));
    ASSERT_NE(Mixer::instance().device()->name().find("SDL"), std::string::npos);
    const SdlThreadWatch watch(device, BLIP_FRAMES);
    auto channel = sound.play();
    int ends = 0;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++ends; });
    ASSERT_TRUE(watch.until(v.loop, [&] { return ends > 0; }, "the sound's end, played by SDL"));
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
        // Half a second of silence on SDL's side, then it sleeps.
        ASSERT_TRUE(SdlThreadWatch(*device, BLIP_FRAMES).until(v.loop, [&] { return device->asleep(); }, "SDL's thread to sleep"))
            << round;
        const SdlThreadWatch watch(*device, BLIP_FRAMES);
        auto channel = sound.play();
        int ends = 0;
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++ends; });
        ASSERT_TRUE(watch.until(v.loop, [&] { return ends > 0; }, "the sound's end after SDL's thread woke")) << round;
        EXPECT_DOUBLE_EQ(channel->position(), 200.0) << round;
    }
}
