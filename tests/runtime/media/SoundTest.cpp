#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <thread>
#include "AudioFixture.h"
#include "support/WorkerWait.h"
#include "runtime/core/EventRecorder.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/ProgressEvent.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/media/Mp3Decoder.h"

using namespace rt;

using SoundTest = AudioFixture;

namespace {
float peak(const std::vector<float>& samples, size_t from, size_t to) {
    float p = 0;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) p = std::max(p, std::fabs(samples[i]));
    return p;
}
} // namespace

TEST_F(SoundTest, DecodesToExactlyItsSourceLengthWithOpenProgressAndComplete) {
    struct Case {
        double seconds;
        int channels;
        std::int64_t frames;
    };
    for (const Case c : {Case{2.0, 1, 88200}, Case{1.5, 2, 66150}, Case{0.1, 1, 4410}}) {
        Sound sound;
        EventRecorder rec;
        rec.listen(sound, {Sound::OPEN, ProgressEvent::PROGRESS, Sound::COMPLETE, IOErrorEvent::IO_ERROR});
        sound.load(makeMp3("tone" + std::to_string(c.channels), c.seconds, c.channels));
        waitLoaded(sound);
        ASSERT_TRUE(sound.isLoaded());
        EXPECT_EQ(sound.audio()->frames(), c.frames);
        EXPECT_EQ(sound.audio()->channels(), c.channels);
        EXPECT_DOUBLE_EQ(sound.length(), c.seconds * 1000.0);
        auto types = rec.types();
        ASSERT_GE(types.size(), 3u);
        EXPECT_EQ(types.front(), Sound::OPEN);
        EXPECT_EQ(types.back(), Sound::COMPLETE);
        EXPECT_EQ(rec.count(IOErrorEvent::IO_ERROR), 0u);
        const auto* last = rec.at<ProgressEvent>(types.size() - 2);
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->bytesLoaded(), last->bytesTotal());
        EXPECT_EQ(sound.bytesTotal(), std::filesystem::file_size(sound.url()));
    }
}

TEST_F(SoundTest, MissingOrDamagedFileRaisesOnlyTheIOError) {
    const auto garbage = dir / "garbage.mp3";
    {
        std::ofstream out(garbage, std::ios::binary);
        std::mt19937 random(7);
        for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(random() & 0xff));
    }
    const auto text = dir / "text.mp3";
    std::ofstream(text) << "not a sound at all\n";
    const auto empty = dir / "empty.mp3";
    std::ofstream{empty};
    for (const bool streaming : {false, true})
    for (const auto& path : {(dir / "missing.mp3").string(), garbage.string(), text.string(), empty.string(), dir.string()}) {
        SCOPED_TRACE(streaming ? "streamed" : "decoded whole");
        Sound sound;
        sound.setStreaming(streaming);
        EventRecorder rec;
        rec.listen(sound, {Sound::OPEN, ProgressEvent::PROGRESS, Sound::COMPLETE, IOErrorEvent::IO_ERROR});
        // Played while still loading: the channel must stay silent and never end.
        auto early = sound.play();
        EventRecorder channelRec;
        if (early) channelRec.listen(*early, SoundChannel::SOUND_COMPLETE);
        sound.load(path);
        waitLoaded(sound);
        v.advance(1000);
        EXPECT_EQ(rec.types(), std::vector<std::string>{IOErrorEvent::IO_ERROR}) << path;
        EXPECT_EQ(sound.play(), nullptr);
        EXPECT_EQ(channelRec.count(SoundChannel::SOUND_COMPLETE), 0u);
    }
}

TEST_F(SoundTest, PositionsFollowConsumedSamples) {
    Sound sound(makeMp3("ten", 10.0));
    waitLoaded(sound);
    auto channel = sound.play();
    ASSERT_NE(channel, nullptr);
    EXPECT_DOUBLE_EQ(channel->position(), 0.0);
    v.advance(1500);
    EXPECT_DOUBLE_EQ(channel->position(), 1500.0);
    channel->stop();
    v.advance(500);
    EXPECT_DOUBLE_EQ(channel->position(), 1500.0);

    auto later = sound.play(5000);
    v.advance(1000);
    EXPECT_DOUBLE_EQ(later->position(), 6000.0);

    // A channel started from a timer in the middle of a long advance starts then.
    std::shared_ptr<SoundChannel> fromTimer;
    v.loop.callLater(ms(250), [&] { fromTimer = sound.play(); });
    v.advance(1000);
    ASSERT_NE(fromTimer, nullptr);
    EXPECT_DOUBLE_EQ(fromTimer->position(), 750.0);
    EXPECT_DOUBLE_EQ(later->position(), 7000.0);
}

// A device with an output latency mixes that far ahead: the channel's
// consumed position leads what is heard, the end comes when the last frame is
// mixed, and the audible position never goes back before the start.
TEST_F(SoundTest, AudiblePositionLagsTheMixedOneByTheOutputLatency) {
    Sound sound(makeMp3("two", 2.0));
    waitLoaded(sound);
    auto latent = std::make_unique<VirtualAudioDevice>(v.loop);
    latent->setOutputLatencyMs(40);
    Mixer::instance().setDevice(std::move(latent));
    EXPECT_DOUBLE_EQ(Mixer::instance().outputLatencyMs(), 40.0);
    v.advance(100); // the queue is full before anything plays
    auto channel = sound.play(500);
    long long endedAt = -1;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { endedAt = v.nowMs(); });
    struct Step {
        long long advanceMs;
        double mixed, heard;
    };
    for (auto s : {Step{0, 500, 500}, Step{20, 520, 500}, Step{20, 540, 500}, Step{10, 550, 510},
                   Step{1000, 1550, 1510}}) {
        v.advance(s.advanceMs);
        EXPECT_NEAR(channel->position(), s.mixed, 0.03) << v.nowMs();
        EXPECT_NEAR(channel->audiblePosition(), s.heard, 0.03) << v.nowMs();
    }
    v.advance(1000);
    EXPECT_EQ(endedAt, 100 + 1500); // mixed to its end; heard 40 ms later
}

TEST_F(SoundTest, EndEventComesOnceAtTheEndAndOnlyForChannelsThatReachedIt) {
    Sound sound(makeMp3("one", 1.0));
    waitLoaded(sound);
    std::vector<std::string> order;
    Timer before(999, 1), after(1001, 1);
    before.addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back("timer 999"); });
    after.addEventListener(TimerEvent::TIMER, [&](Event&) { order.push_back("timer 1001"); });
    auto whole = sound.play();
    auto stopped = sound.play();
    auto repeated = sound.play(0, 3);
    auto fromHalf = sound.play(500, 2);
    long long wholeEndedAt = -1;
    std::shared_ptr<SoundChannel> next; // the next track, started from the end handler
    whole->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) {
        order.push_back("end");
        wholeEndedAt = v.nowMs();
        next = sound.play();
    });
    EventRecorder stoppedRec, repeatedRec, halfRec;
    stoppedRec.listen(*stopped, SoundChannel::SOUND_COMPLETE);
    repeatedRec.listen(*repeated, SoundChannel::SOUND_COMPLETE);
    halfRec.listen(*fromHalf, SoundChannel::SOUND_COMPLETE);
    long long repeatedEndedAt = -1, halfEndedAt = -1;
    repeated->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { repeatedEndedAt = v.nowMs(); });
    fromHalf->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { halfEndedAt = v.nowMs(); });
    double nextAt1250 = -1;
    v.loop.callAt(ms(1250), [&] { nextAt1250 = next ? next->position() : -2; });
    before.start();
    after.start();

    v.advance(400);
    stopped->stop();
    v.advance(2100); // now 2500
    EXPECT_EQ(order, (std::vector<std::string>{"timer 999", "end", "timer 1001"}));
    EXPECT_EQ(wholeEndedAt, 1000);
    EXPECT_EQ(halfEndedAt, 1000); // two passes of the last 500 ms
    EXPECT_DOUBLE_EQ(repeated->position(), 500.0); // in its third pass
    EXPECT_DOUBLE_EQ(nextAt1250, 250.0); // the next one started right at the end
    v.advance(5000);
    EXPECT_EQ(repeatedEndedAt, 3000);
    EXPECT_EQ(repeatedRec.count(SoundChannel::SOUND_COMPLETE), 1u);
    EXPECT_EQ(halfRec.count(SoundChannel::SOUND_COMPLETE), 1u);
    EXPECT_EQ(stoppedRec.count(SoundChannel::SOUND_COMPLETE), 0u);
    EXPECT_DOUBLE_EQ(stopped->position(), 400.0);
    EXPECT_EQ(Mixer::instance().playingCount(), 0u);
}

TEST_F(SoundTest, EndlessRepeatKeepsPlayingAndStopsOnRequest) {
    Sound sound(makeMp3("short", 0.25));
    waitLoaded(sound);
    auto channel = sound.play(0, 2147483647);
    EventRecorder rec;
    rec.listen(*channel, SoundChannel::SOUND_COMPLETE);
    v.advance(60000);
    EXPECT_DOUBLE_EQ(channel->position(), 0.0); // 240 whole passes
    v.advance(100);
    EXPECT_DOUBLE_EQ(channel->position(), 100.0);
    channel->stop();
    v.advance(1000);
    EXPECT_EQ(rec.count(SoundChannel::SOUND_COMPLETE), 0u);
}

TEST_F(SoundTest, VolumesAreAppliedAndLoudSumsAreNotClipped) {
    Sound sound(makeMp3("loud", 1.0, 1, 0.5));
    waitLoaded(sound);
    const auto& out = device().recorded();
    auto window = [&](long long fromMs, long long toMs) {
        return peak(out, static_cast<size_t>(fromMs * 441 / 10 * 2), static_cast<size_t>(toMs * 441 / 10 * 2));
    };
    auto channel = sound.play(0, 10);
    v.advance(200);
    const float full = window(100, 200);
    EXPECT_NEAR(full, 0.5f, 0.03f);
    channel->setVolume(0.5);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    v.advance(200);
    EXPECT_NEAR(window(300, 400), full * 0.5f, 0.01f);
    Mixer::instance().setMasterVolume(0.5);
    v.advance(200);
    EXPECT_NEAR(window(500, 600), full * 0.25f, 0.01f);
    Mixer::instance().setMasterVolume(1.0);
    channel->setVolume(1.0);
    // Four channels in phase sum to twice full scale; the limiter keeps them inside.
    std::vector<std::shared_ptr<SoundChannel>> more;
    for (int i = 0; i < 3; ++i) more.push_back(sound.play(channel->position(), 10));
    v.advance(400);
    const float loud = window(700, 1000);
    EXPECT_LT(loud, 1.0f);
    EXPECT_GT(loud, 0.95f);
}

TEST_F(SoundTest, ChannelPlayedWhileLoadingWaitsForTheDecoder) {
    for (const bool streaming : {false, true}) {
        SCOPED_TRACE(streaming ? "streamed" : "decoded whole");
        Sound sound;
        sound.setStreaming(streaming);
        sound.load(makeMp3("two", 2.0));
        auto channel = sound.play();
        ASSERT_NE(channel, nullptr);
        long long endedAt = -1;
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { endedAt = v.nowMs(); });
        waitLoaded(sound);
        const long long start = v.nowMs();
        v.advance(5000);
        EXPECT_EQ(endedAt, start + 2000);
    }
}

TEST_F(SoundTest, WithoutAnyDeviceTheMixerStillKeepsTime) {
    Mixer::instance().resetForTests();
    Sound sound(makeMp3("silent", 1.0));
    waitLoaded(sound);
    auto channel = sound.play();
    int ends = 0;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { ++ends; });
    v.advance(600);
    EXPECT_DOUBLE_EQ(channel->position(), 600.0);
    v.advance(600);
    EXPECT_EQ(ends, 1);
}

TEST_F(SoundTest, ReloadingOrDestroyingWhileLoadingIsQuiet) {
    const auto path = makeMp3("long", 20.0, 2);
    {
        Sound dropped(path); // destroyed while its worker still decodes
    }
    Sound sound(path);
    EventRecorder rec;
    rec.listen(sound, {Sound::COMPLETE, IOErrorEvent::IO_ERROR});
    sound.load(makeMp3("other", 0.5));
    waitLoaded(sound);
    v.loop.runTurn();
    EXPECT_EQ(rec.types(), std::vector<std::string>{Sound::COMPLETE});
    EXPECT_DOUBLE_EQ(sound.length(), 500.0);
}

TEST_F(SoundTest, ALoadThatOutlivesItsLoopPostsNothingToIt) {
    // As at the app's exit: the loop goes while the decoder still works.
    const auto path = makeMp3("long", 20.0, 2);
    auto loop = std::make_unique<EventLoop>(std::make_shared<VirtualClock>());
    Sound sound(path);
    loop.reset();
    // Waits for the worker, not for time: its last progress comes after this.
    while (!sound.audio()->complete()) {
        ASSERT_FALSE(WorkerPool::instance().idle() && !sound.audio()->complete()) << "the decoder stopped short";
        std::this_thread::yield();
    }
    sound.close();
    EXPECT_FALSE(sound.isLoaded());
}

TEST_F(SoundTest, ALengthHeaderThatLiesDoesNotDecideTheMemoryTaken) {
    // A damaged "Info" header claiming about four billion MP3 frames.
    const std::string path = makeMp3("liar", 0.5);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto tag = bytes.find("Info");
    ASSERT_NE(tag, std::string::npos);
    ASSERT_NE(static_cast<unsigned char>(bytes[tag + 7]) & 1, 0) << "the header carries no frame count";
    bytes.replace(tag + 8, 4, "\xff\xff\xff\xf0");
    std::ofstream(path, std::ios::binary) << bytes;

    Sound sound(path);
    waitLoaded(sound);
    ASSERT_TRUE(sound.isLoaded());
    // The header also places the gapless end, so a little padding may stay.
    EXPECT_GE(sound.audio()->frames(), 22050);
    EXPECT_LT(sound.audio()->frames(), 22050 + 2 * 1152);
}

// A streamed sound's load decodes nothing; each play decodes its own copy a
// window at a time, which plays exactly what the whole sound holds, from the
// start or from within, and ends on time. A stopped channel ends its stream.
TEST_F(SoundTest, AStreamedSoundPlaysWhatTheWholeSoundHolds) {
    const std::string path = makeMp3("music", 20.0, 2);
    Sound whole(path);
    waitLoaded(whole);
    const std::vector<std::int16_t> expected = whole.audio()->samples();
    ASSERT_EQ(expected.size(), 2u * 882000u);

    Sound music;
    music.setStreaming(true);
    EventRecorder rec;
    rec.listen(music, {Sound::OPEN, ProgressEvent::PROGRESS, Sound::COMPLETE, IOErrorEvent::IO_ERROR});
    music.load(path);
    waitLoaded(music);
    EXPECT_EQ(rec.types(), (std::vector<std::string>{Sound::OPEN, ProgressEvent::PROGRESS, Sound::COMPLETE}));
    EXPECT_DOUBLE_EQ(music.length(), 20000.0) << "the length the file states";
    EXPECT_EQ(music.audio(), nullptr) << "nothing decoded for the load";

    for (const double startMs : {0.0, 12500.0}) {
        SCOPED_TRACE(startMs);
        const long long playedAt = v.nowMs();
        auto channel = music.play(startMs);
        ASSERT_NE(channel, nullptr);
        long long endedAt = -1;
        channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { endedAt = v.nowMs(); });
        auto copy = music.audio();
        ASSERT_NE(copy, nullptr);
        // Time moves in short steps, as a real device plays all along; a
        // refill due runs on the pool meanwhile. Refills keep the window less
        // a step's playing (and a read, and the steps' drift) ahead of the
        // channel, so a channel closer to the decoded end means the stream
        // fell behind: only then does the test wait for it, and only while
        // a refill is on its way.
        const std::int64_t aheadAtLeast =
            Mixer::msToFrames(static_cast<double>(Sound::STREAM_WINDOW_MS - Sound::STREAM_STEP_MS - 1000));
        auto ahead = [&] { return copy->frames() - Mixer::msToFrames(channel->position()); };
        auto keptAhead = [&] {
            ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return copy->complete() || ahead() >= aheadAtLeast; },
                                        "a refill of the stream"))
                << "at " << v.nowMs() - playedAt << " ms the decoded end is only " << Mixer::framesToMs(ahead())
                << " ms ahead of the channel";
        };
        // The first fill is heard of late, as when the event thread is busy:
        // time moves on before the loop runs what the worker posted.
        while (!WorkerPool::instance().idle()) std::this_thread::yield();
        v.advance(2000);
        keptAhead();
        for (int step = 0; step < 300 && endedAt < 0 && !HasFatalFailure(); ++step) {
            v.advance(100);
            keptAhead();
        }
        if (HasFatalFailure()) return;
        EXPECT_EQ(endedAt, playedAt + 20000 - static_cast<long long>(startMs));

        const auto& out = device().recorded();
        const size_t from = static_cast<size_t>(Mixer::msToFrames(static_cast<double>(playedAt))) * 2;
        const size_t skip = static_cast<size_t>(Mixer::msToFrames(startMs)) * 2;
        ASSERT_GE(out.size(), from + expected.size() - skip);
        size_t wrong = 0;
        for (size_t i = skip; i < expected.size(); ++i)
            if (std::fabs(out[from + i - skip] - expected[i] / 32768.0f) > 1e-4f && ++wrong <= 3)
                ADD_FAILURE() << "sample " << i << ": " << out[from + i - skip] << " played, " << expected[i] / 32768.0f
                              << " in the sound";
        EXPECT_EQ(wrong, 0u);
    }

    auto stopped = music.play();
    auto copy = music.audio();
    ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return copy->room() < Mp3Decoder::READ_FRAMES; }, "the window to fill"));
    v.advance(1000); // room in the window for another refill
    stopped->stop();
    const std::int64_t decoded = copy->frames();
    for (long long t = 0; t < 2 * Sound::STREAM_STEP_MS; t += 100) v.advance(100);
    // A refill that should not come would be on a worker by now.
    ASSERT_TRUE(WorkerWait::until(v.loop, [] { return !WorkerWait::poolBusy(); }, "the decoding workers"));
    EXPECT_EQ(copy->frames(), decoded) << "the stream went on after the stop";
}

// A play from the end of a sound or beyond it ends at once, streamed or not:
// there is nothing left to play, which is no fault of the file.
TEST_F(SoundTest, APlayFromTheEndOrBeyondEndsAtOnce) {
    const std::string path = makeMp3("short", 1.0, 2);
    for (const bool streaming : {false, true}) {
        Sound sound;
        sound.setStreaming(streaming);
        sound.load(path);
        waitLoaded(sound);
        for (const double startMs : {1000.0, 3000.0}) {
            SCOPED_TRACE(std::string(streaming ? "streamed" : "decoded whole") + " from " + std::to_string(startMs));
            Log::instance().clear();
            const long long playedAt = v.nowMs();
            auto channel = sound.play(startMs);
            ASSERT_NE(channel, nullptr);
            long long endedAt = -1;
            channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { endedAt = v.nowMs(); });
            // A stream opens its file on the pool: time stands still until it has.
            if (streaming) {
                ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return sound.audio()->complete(); }, "the stream to open"));
            }
            v.loop.runTurn(); // the device learns of the end now due
            v.advance(100);
            EXPECT_EQ(endedAt, playedAt);
            EXPECT_DOUBLE_EQ(channel->position(), startMs);
            EXPECT_FALSE(Log::instance().contains("sound:")) << "nothing failed";
        }
    }
}

// A stream that cannot go on past what it already plays (its file gone
// since the load) plays that to its end and ends, as a whole sound cut short
// by damage does, instead of falling silent without an end.
TEST_F(SoundTest, AStreamThatCannotGoOnEndsAfterWhatItHas) {
    const std::string path = makeMp3("gone", 6.0);
    Sound music;
    music.setStreaming(true);
    music.load(path);
    waitLoaded(music);
    std::filesystem::remove(path);
    Log::instance().clear();
    const long long playedAt = v.nowMs();
    auto channel = music.play();
    ASSERT_NE(channel, nullptr);
    long long endedAt = -1;
    channel->addEventListener(SoundChannel::SOUND_COMPLETE, [&](Event&) { endedAt = v.nowMs(); });
    auto copy = music.audio();
    ASSERT_TRUE(WorkerWait::until(v.loop, [&] { return copy->complete(); }, "the stream to give up"));
    EXPECT_TRUE(Log::instance().contains("cannot open")) << "said on standard error";
    const double head = Mixer::framesToMs(copy->frames());
    EXPECT_GE(head, static_cast<double>(Sound::STREAM_HEAD_MS));
    v.loop.runTurn();
    v.advance(6000);
    ASSERT_GE(endedAt, 0) << "the channel never ended";
    EXPECT_NEAR(static_cast<double>(endedAt - playedAt), head, 1.0);
}
