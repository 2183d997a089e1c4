// Mixing and decoding costs of the sound services.
#include <benchmark/benchmark.h>
#include <pthread.h>
#include <sched.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <thread>
#include <sstream>
#include <string>
#include <vector>
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Mp3Decoder.h"
#include "runtime/media/Sound.h"

// Allocations and frees made by a thread while it counts: the mixing thread
// of BM_CallbackWorstTime, which must make none.
namespace {
thread_local bool t_countAllocations = false;
std::atomic<long long> g_allocations{0};
} // namespace

// GCC takes the free() below for one of a pointer from new, which it is not here.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (t_countAllocations) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p && t_countAllocations) g_allocations.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// The block size the SDL device asks for.
constexpr int SDL_BLOCK = 1024;

// Pink noise (harder to decode than most music) made with sox and lame, once per run.
std::filesystem::path fixture(double seconds, int channels) {
    struct TempDir {
        std::filesystem::path path;
        ~TempDir() { std::filesystem::remove_all(path); }
    };
    static TempDir temp = [] {
        char pattern[] = "/tmp/tandrel-bench-XXXXXX";
        return TempDir{::mkdtemp(pattern)};
    }();
    const auto& dir = temp.path;
    std::ostringstream name;
    name << seconds << "s-" << channels;
    const auto wav = dir / (name.str() + ".wav");
    const auto mp3 = dir / (name.str() + ".mp3");
    if (!std::filesystem::exists(mp3)) {
        std::ostringstream cmd;
        cmd << "sox -n -r 44100 -b 16 -c " << channels << " '" << wav.string() << "' synth " << seconds
            << " pinknoise vol 0.3 && lame --quiet -b " << (channels == 1 ? 96 : 192) << " '" << wav.string() << "' '"
            << mp3.string() << "'";
        if (std::system(cmd.str().c_str()) != 0) std::abort();
    }
    return mp3;
}

// Sixteen endlessly looping channels of three seconds of stereo noise.
struct SixteenChannels {
    rt::EventLoop loop{std::make_shared<rt::VirtualClock>()};
    std::shared_ptr<rt::DecodedAudio> audio = std::make_shared<rt::DecodedAudio>();
    rt::Mixer& mixer = rt::Mixer::instance();
    std::vector<std::shared_ptr<rt::SoundChannel>> channels;

    SixteenChannels() {
        if (!rt::Mp3Decoder::decode(fixture(3.0, 2), *audio).empty()) std::abort();
        mixer.resetForTests();
        mixer.setDevice(std::make_unique<rt::VirtualAudioDevice>(loop));
        for (int i = 0; i < 16; ++i)
            channels.push_back(std::make_shared<rt::SoundChannel>(audio, i * 100.0, 2147483647, 0.5 + i * 0.03));
    }
    ~SixteenChannels() {
        channels.clear();
        mixer.resetForTests();
    }
};

void BM_MixSixteenChannelsOneSecond(benchmark::State& state) {
    SixteenChannels scene;
    auto& mixer = scene.mixer;
    std::vector<float> block(SDL_BLOCK * rt::Mixer::OUTPUT_CHANNELS);
    for (auto _ : state) {
        // One second in the device's block size, as the sound card asks for it.
        for (int done = 0; done < rt::Mixer::SAMPLE_RATE; done += SDL_BLOCK)
            mixer.mix(block.data(), std::min(SDL_BLOCK, rt::Mixer::SAMPLE_RATE - done));
        benchmark::DoNotOptimize(block.data());
    }
}
BENCHMARK(BM_MixSixteenChannelsOneSecond)->Unit(benchmark::kMillisecond);

// The sound card's callback as it runs: 1024-frame blocks mixed on their own
// thread while the event thread starts, re-voices and stops channels, and
// now and then starts one that plays to its end. The worst block is what
// decides a dropout (a block lasts 23.2 ms). mix_allocations counts the
// allocations and frees of the mixing thread after its first ten blocks.
void BM_CallbackWorstTime(benchmark::State& state) {
    SixteenChannels scene;
    auto& mixer = scene.mixer;
    double worstUs = 0, totalUs = 0;
    long long blocks = 0;
    bool realtime = false;
    g_allocations = 0;
    for (auto _ : state) {
        std::atomic<bool> done{false};
        std::thread card([&] {
            // As SDL asks for its audio thread, where the system allows it:
            // then only waits inside mix(), not the scheduler, make the worst block.
            sched_param priority{};
            priority.sched_priority = 10;
            realtime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority) == 0;
            std::vector<float> block(SDL_BLOCK * rt::Mixer::OUTPUT_CHANNELS);
            for (int i = 0; i < 400; ++i) {
                t_countAllocations = i >= 10;
                const auto t0 = std::chrono::steady_clock::now();
                mixer.mix(block.data(), SDL_BLOCK);
                const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
                t_countAllocations = false;
                worstUs = std::max(worstUs, us);
                totalUs += us;
                ++blocks;
            }
            done = true;
        });
        std::vector<std::shared_ptr<rt::SoundChannel>> ending;
        for (int i = 0; !done; ++i) {
            auto extra = std::make_shared<rt::SoundChannel>(scene.audio, 0.0, 1, 0.4);
            scene.channels[static_cast<size_t>(i % 16)]->setVolume(0.3 + (i % 7) * 0.1);
            extra->stop();
            // The last 10 ms of the sound: it ends within a block or two.
            if (i % 256 == 0) {
                if (ending.size() == 8) ending.erase(ending.begin());
                ending.push_back(std::make_shared<rt::SoundChannel>(scene.audio, 2990.0, 1, 0.4));
            }
        }
        card.join();
    }
    state.counters["worst_us"] = worstUs;
    state.counters["mean_us"] = blocks ? totalUs / static_cast<double>(blocks) : 0;
    state.counters["mix_allocations"] = static_cast<double>(g_allocations.load());
    state.counters["realtime"] = realtime ? 1 : 0;
}
BENCHMARK(BM_CallbackWorstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

// Argument: 2 for stereo music at 192 kbit/s, 1 for a mono voice at 96 kbit/s.
void BM_DecodeOneMinuteOfMp3(benchmark::State& state) {
    const auto file = fixture(60.0, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rt::DecodedAudio audio;
        if (!rt::Mp3Decoder::decode(file, audio).empty()) std::abort();
        benchmark::DoNotOptimize(audio.frames());
    }
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_DecodeOneMinuteOfMp3)->Arg(2)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
