#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "runtime/core/Log.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/SoundChannel.h"
#include "support/ThreadWait.h"
#include "support/VirtualLoop.h"

using namespace rt;

namespace {

constexpr int BLOCK = 256;
constexpr std::int64_t SLEEP_AFTER = 4 * BLOCK;

// A sound card's thread: pulls blocks as fast as it can and, like the SDL
// device, sleeps once nothing has played for SLEEP_AFTER frames.
class CardThread : public AudioDevice {
public:
    ~CardThread() override { stop(); }
    bool start(Mixer& mixer) override {
        m_mixer = &mixer;
        m_quit = false;
        m_thread = std::thread([this] {
            std::vector<float> block(BLOCK * Mixer::OUTPUT_CHANNELS);
            bool woke = false;
            while (!m_quit) {
                if (m_mixer->idleFor(SLEEP_AFTER)) {
                    m_asleep = true;
                    m_mixer->waitForVoice(m_quit);
                    m_asleep = false;
                    woke = true;
                }
                m_mixer->mix(block.data(), BLOCK);
                ++m_blocks;
                if (woke) {
                    std::lock_guard lock(m_mutex);
                    m_firstAfterWaking = block;
                    woke = false;
                }
            }
        });
        return true;
    }
    void stop() override {
        if (!m_thread.joinable()) return;
        m_quit = true;
        m_mixer->wakeIdleDevice();
        m_thread.join();
    }
    std::string name() const override { return "card"; }
    bool pullsFromItsOwnThread() const override { return true; }

    bool asleep() const { return m_asleep; }
    long long blocks() const { return m_blocks; }
    std::vector<float> firstAfterWaking() const {
        std::lock_guard lock(m_mutex);
        return m_firstAfterWaking;
    }

private:
    Mixer* m_mixer = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_quit{false};
    std::atomic<bool> m_asleep{false};
    std::atomic<long long> m_blocks{0};
    mutable std::mutex m_mutex;
    std::vector<float> m_firstAfterWaking;
};

std::shared_ptr<DecodedAudio> steady(std::int64_t frames, std::int16_t value) {
    auto audio = std::make_shared<DecodedAudio>(1);
    const std::vector<std::int16_t> samples(static_cast<size_t>(frames), value);
    audio->append(samples.data(), frames);
    audio->markComplete();
    return audio;
}

class MixerThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Mixer::instance().resetForTests();
        auto card = std::make_unique<CardThread>();
        m_card = card.get();
        Mixer::instance().setDevice(std::move(card));
    }
    void TearDown() override { Mixer::instance().resetForTests(); }

    // Waits for the card's thread and the mixer's messenger, not for time
    // (the virtual clock stands still); count is what they advance.
    ::testing::AssertionResult waitFor(const ThreadWait::Check& done, const std::string& what, const ThreadWait::Count& count,
                                       const ThreadWait::Reason& cannotCome = ThreadWait::canAlwaysCome) {
        return ThreadWait::until(v.loop, done, what, count, cannotCome);
    }
    // A card still mixing this many blocks after from has missed what it waited for.
    ThreadWait::Reason mixesPast(long long blocks, const char* missed) {
        return [this, from = m_card->blocks(), blocks, missed]() -> std::string {
            const long long mixed = m_card->blocks() - from;
            if (m_card->asleep() || mixed <= blocks) return {};
            return "the card mixed " + std::to_string(mixed) + " blocks and " + missed;
        };
    }
    // Until the card sleeps: SLEEP_AFTER frames of silence from now, and a
    // block on either side, at most.
    ::testing::AssertionResult waitAsleep() {
        return waitFor([&] { return m_card->asleep(); }, "the card to sleep", [&] { return m_card->blocks(); },
                       mixesPast(SLEEP_AFTER / BLOCK + 2, "never slept"));
    }

    VirtualLoop v;
    CardThread* m_card = nullptr;
};

} // namespace

// The event thread starts, re-voices and stops channels while the card's
// thread mixes; far more channels than voices, so most wait for a voice.
// Every one that plays out reports its end once, at its exact length; no
// stopped one ever does, and a stopped one stays where it was stopped.
TEST_F(MixerThreadTest, EndsAndPositionsStayExactWhileAnotherThreadMixes) {
    const std::int64_t shortFrames = 300;
    auto shortSound = steady(shortFrames, 8000);
    auto longSound = steady(Mixer::SAMPLE_RATE * 60, 4000);
    std::vector<std::shared_ptr<SoundChannel>> endless;
    for (int i = 0; i < 8; ++i) endless.push_back(std::make_shared<SoundChannel>(longSound, 0, 1000, 0.5));
    int ends = 0, stoppedEnds = 0;
    std::vector<std::shared_ptr<SoundChannel>> toEnd, stopped;
    std::vector<double> stoppedAt;
    const int count = 1500;
    for (int i = 0; i < count; ++i) {
        auto c = std::make_shared<SoundChannel>(shortSound, 0, 1 + i % 3, 0.5);
        c->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++ends; });
        toEnd.push_back(c);
        auto s = std::make_shared<SoundChannel>(longSound, 0, 1, 0.5);
        s->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++stoppedEnds; });
        s->setVolume(0.2);
        if (i % 2) std::this_thread::yield(); // some are stopped after a block or more
        s->stop();
        stoppedAt.push_back(s->position());
        stopped.push_back(s);
        endless[static_cast<size_t>(i % 8)]->setVolume((i % 10) / 10.0);
        Mixer::instance().setMasterVolume(i % 2 ? 1.0 : 0.8);
        if (i % 50 == 0) v.loop.runTurn();
    }
    // The card mixes on regardless; only ends tell that the voices move on.
    ASSERT_TRUE(waitFor([&] { return ends == count; }, "every short channel's end", [&] { return ends; }));
    for (auto& e : endless) e->stop();
    // A stop is seen within a block; playingCount() takes back what the card handed back.
    ASSERT_TRUE(waitFor([&] { return Mixer::instance().playingCount() == 0; }, "the stopped voices to be handed back",
                        [&] { return m_card->blocks(); }, mixesPast(SLEEP_AFTER / BLOCK + 2, "still plays them")));
    v.loop.runTurn();
    EXPECT_EQ(ends, count);
    EXPECT_EQ(stoppedEnds, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_DOUBLE_EQ(toEnd[static_cast<size_t>(i)]->position(), Mixer::framesToMs(shortFrames)) << i;
        EXPECT_DOUBLE_EQ(stopped[static_cast<size_t>(i)]->position(), stoppedAt[static_cast<size_t>(i)]) << i;
    }
}

// Nothing playing: the card's thread sleeps instead of mixing silence. A
// start wakes it, and the first block it mixes then begins with the sound.
TEST_F(MixerThreadTest, AnIdleDeviceSleepsUntilAVoiceStartsAndMissesNoneOfIt) {
    ASSERT_TRUE(waitAsleep());
    auto channel = std::make_shared<SoundChannel>(steady(3 * BLOCK, 16384), 0, 1, 0.5);
    int ends = 0;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++ends; });
    ASSERT_TRUE(waitFor([&] { return ends == 1; }, "the sound's end",
                        [&] { return Mixer::msToFrames(channel->position()); }));
    const auto first = m_card->firstAfterWaking();
    ASSERT_EQ(first.size(), static_cast<size_t>(BLOCK * Mixer::OUTPUT_CHANNELS));
    EXPECT_FLOAT_EQ(first[0], 0.25f);
    EXPECT_FLOAT_EQ(first[first.size() - 1], 0.25f);
    EXPECT_DOUBLE_EQ(channel->position(), Mixer::framesToMs(3 * BLOCK));
    // Asleep again once idle; stopping the device then must not hang.
    ASSERT_TRUE(waitAsleep());
}

// A dropped channel plays on to its end; the sound it held is freed on the
// event thread, never on the card's, however the two threads meet.
TEST_F(MixerThreadTest, ASoundNobodyHoldsIsFreedOnTheEventThread) {
    // Static: should the wait fail, the sounds are freed after this test returns.
    static std::atomic<int> freed;
    static std::atomic<bool> freedElsewhere;
    static std::thread::id eventThread;
    freed = 0;
    freedElsewhere = false;
    eventThread = std::this_thread::get_id();
    const int count = 200;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<DecodedAudio> audio(new DecodedAudio(1), [](DecodedAudio* a) {
            if (std::this_thread::get_id() != eventThread) freedElsewhere = true;
            delete a;
            ++freed;
        });
        const std::vector<std::int16_t> samples(static_cast<size_t>(50 + i), 100);
        audio->append(samples.data(), static_cast<std::int64_t>(samples.size()));
        audio->markComplete();
        auto channel = std::make_shared<SoundChannel>(audio, 0, 1, 1.0);
        if (i % 3 == 0) channel->stop();
    }
    ASSERT_TRUE(waitFor([&] { return freed == count; }, "every sound to be freed", [&] { return freed.load(); }));
    EXPECT_FALSE(freedElsewhere);
}

// More channels at once than the mixer has voices: the later ones wait, said
// once, and start as earlier ones finish; a waiting one that is stopped never
// plays. On the virtual device this stays frame-exact.
TEST(MixerVoiceLimitTest, StartsBeyondTheVoicesWaitForOneAndStillEnd) {
    VirtualLoop v;
    Mixer::instance().resetForTests();
    Log::instance().clear();
    auto sound = steady(Mixer::msToFrames(100), 1000);
    const int extra = 6;
    std::vector<std::shared_ptr<SoundChannel>> channels;
    std::vector<long long> endedAt(Mixer::MAX_VOICES + extra, -1);
    for (size_t i = 0; i < endedAt.size(); ++i) {
        channels.push_back(std::make_shared<SoundChannel>(sound, 0, 1, 0.01));
        channels.back()->addEventListener(SoundChannel::SOUND_COMPLETE, [&, i](Event&) { endedAt[i] = v.nowMs(); });
    }
    EXPECT_TRUE(Log::instance().contains("sounds at once"));
    channels.back()->stop();
    EXPECT_EQ(Mixer::instance().playingCount(), Mixer::MAX_VOICES + extra - 1);
    v.advance(50);
    EXPECT_DOUBLE_EQ(channels.front()->position(), 50.0);
    EXPECT_DOUBLE_EQ(channels[Mixer::MAX_VOICES]->position(), 0.0);
    v.advance(1000);
    for (size_t i = 0; i < endedAt.size() - 1; ++i) EXPECT_EQ(endedAt[i], i < Mixer::MAX_VOICES ? 100 : 200) << i;
    EXPECT_EQ(endedAt.back(), -1);
    EXPECT_DOUBLE_EQ(channels.back()->position(), 0.0);
    EXPECT_EQ(Mixer::instance().playingCount(), 0u);
    Mixer::instance().resetForTests();
}

// The decoder appends past what it reserved (the buffer moves) while another
// thread reads what is published: every frame read is the one written.
TEST(DecodedAudioTest, ReadsWithoutALockWhileTheDecoderAppendsPastItsReservation) {
    DecodedAudio audio(1);
    audio.reserveFrames(1000);
    const std::int64_t total = 200000;
    std::thread decoder([&] {
        std::vector<std::int16_t> chunk(777);
        for (std::int64_t done = 0; done < total;) {
            const std::int64_t n = std::min<std::int64_t>(static_cast<std::int64_t>(chunk.size()), total - done);
            for (std::int64_t i = 0; i < n; ++i) chunk[static_cast<size_t>(i)] = static_cast<std::int16_t>((done + i) % 20000);
            audio.append(chunk.data(), n);
            done += n;
        }
        audio.markComplete();
    });
    std::vector<float> out(2 * 512);
    std::int64_t read = 0;
    while (read < total) {
        std::fill(out.begin(), out.end(), 0.0f);
        const std::int64_t got = audio.mixInto(out.data(), read, 512, 1.0f);
        for (std::int64_t i = 0; i < got; ++i) {
            const float expected = static_cast<float>((read + i) % 20000) / 32768.0f;
            if (out[static_cast<size_t>(2 * i)] != expected) FAIL() << "frame " << read + i;
        }
        read += got;
    }
    decoder.join();
    EXPECT_TRUE(audio.complete());
    EXPECT_EQ(audio.frames(), total);
    EXPECT_EQ(audio.samples().size(), static_cast<size_t>(total));
}
