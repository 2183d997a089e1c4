// Tap a word to hear it: how long from a finger's tap on a word of the page
// text to the word's first sound, on the virtual audio device with a 40 ms
// modelled output latency (as a sound card's queue) and the real MP3 decoder.
// Every ordinary unit of every page in both voices is tapped in "Read
// myself", each once its page's recording has been decoded (as it is while
// the page opens). Per tap: the event thread's wall time for the tap (hit
// test, the slice cut, trimmed and faded, the channel started), plus the
// virtual time until the mixer first plays a frame of it, plus the latency.
// Reported as counters in ms: median, 95th percentile and worst of the whole
// figure, and the worst wall time of the tap alone; and how long a page's
// recording takes to decode after it opens (median, worst).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "controller/PlayModeController.h"
#include "enum/BookPlayMode.h"
#include "kar/controllers/TextController.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/media/Mixer.h"
#include "runtime/ui/Group.h"
#include "support/Percentile.h"

namespace {

constexpr double LATENCY_MS = 40;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
    std::vector<double> firstSound, tapWall, decode;
};

void tapEveryWord(rt::HeadlessBackend& backend, rt::VirtualAudioDevice& device, rt::Group& cloud,
                  const std::string& page, bool male, Figures& out) {
    auto& text = TextController::instance();
    text.setUseMaleVoice(male);
    const auto opened = Clock::now();
    text.init(page);
    while (!text.soundLoaded())
        if (!backend.loop().waitForPosted(std::chrono::milliseconds(20000)) && !text.soundLoaded()) std::abort();
    out.decode.push_back(ms(Clock::now() - opened));
    cloud.validateNow();
    for (const auto& block : text.blocks()) {
        if (block->record()->placeForEvent) continue;
        const rt::Bounds b = block->boundsIn(&backend.stage());
        const size_t before = device.recorded().size();
        const auto tapped = Clock::now();
        backend.tap(b.x + b.width / 2, b.y + b.height / 2);
        const double wall = ms(Clock::now() - tapped);
        if (!text.wordSound().playing()) std::abort(); // every ordinary unit must sound
        double virtualMs = 0;
        const auto heard = [&] {
            const auto& rec = device.recorded();
            return std::any_of(rec.begin() + static_cast<long>(before), rec.end(), [](float s) { return s != 0.0f; });
        };
        while (!heard()) {
            backend.advanceMs(1);
            virtualMs += 1;
            if (virtualMs > 1000) std::abort();
        }
        out.tapWall.push_back(wall);
        out.firstSound.push_back(wall + virtualMs + LATENCY_MS);
        // Let the word end before the next tap.
        while (text.wordSound().playing()) backend.advanceMs(20);
    }
}

void BM_TapToFirstSound(benchmark::State& state) {
    Figures figures;
    for (auto _ : state) {
        figures = {};
        rt::HeadlessBackend backend(1280, 800);
        auto device = std::make_unique<rt::VirtualAudioDevice>(backend.loop());
        device->setOutputLatencyMs(LATENCY_MS);
        device->setRecording(true);
        auto& heard = *device;
        rt::Mixer::instance().setDevice(std::move(device));
        PlayModeController::instance().setPlayMode(BookPlayMode::READ_MYSELF);
        auto cloud = std::make_shared<rt::Group>();
        cloud->setWidth(1000);
        backend.stage().addChild(cloud);
        cloud->addChild(TextController::instance().getTextContainer());
        for (int page = 1; page <= 10; ++page)
            for (bool male : {true, false})
                tapEveryWord(backend, heard, *cloud, "Page" + std::to_string(page), male, figures);
        rt::SharedInstances::resetAll();
        rt::Mixer::instance().resetForTests();
    }
    state.counters["taps"] = static_cast<double>(figures.firstSound.size());
    state.counters["median_ms"] = Percentile::of(figures.firstSound, 0.5);
    state.counters["p95_ms"] = Percentile::of(figures.firstSound, 0.95);
    state.counters["worst_ms"] = *std::max_element(figures.firstSound.begin(), figures.firstSound.end());
    state.counters["tap_wall_worst_ms"] = *std::max_element(figures.tapWall.begin(), figures.tapWall.end());
    state.counters["decode_median_ms"] = Percentile::of(figures.decode, 0.5);
    state.counters["decode_worst_ms"] = *std::max_element(figures.decode.begin(), figures.decode.end());
}
BENCHMARK(BM_TapToFirstSound)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
