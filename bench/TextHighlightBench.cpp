// How well the word highlighting follows what the listener hears: every page
// text of both voices read through the text controller on the virtual audio
// device with a 40 ms modelled output latency, at the stage's 24 frames a
// second. For every unit: the time of the frame on which it is first drawn
// highlighted minus the moment its start is heard (the narration's start,
// plus the latency, plus the unit's time). Positive is late. At both
// speeds: the argument is 1 for the slower reading. Reported as
// counters: median, 95th percentile, worst late and worst early, in ms, over
// all units, and apart for the event units (which the controller announces
// on one frame and highlights on the next).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "controller/PlayModeController.h"
#include "enum/BookPlayMode.h"
#include "kar/controllers/TextController.h"
#include "kar/events/TextControllerEvent.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/headless/VirtualAudioDevice.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/media/Mixer.h"
#include "support/Percentile.h"

namespace {

constexpr double LATENCY_MS = 40;

struct Offsets {
    std::vector<double> all, events;
};

// Reads one page in one voice to its end; appends each unit's offset.
void readPage(rt::HeadlessBackend& backend, const std::string& page, bool male, Offsets& out) {
    auto& text = TextController::instance();
    text.setUseMaleVoice(male);
    text.init(page);
    while (!text.soundLoaded())
        if (!backend.loop().waitForPosted(std::chrono::milliseconds(20000)) && !text.soundLoaded()) std::abort();
    bool finished = false;
    const auto id = text.addEventListener(TextControllerEvent::READ_FINISHED, [&](rt::Event&) { finished = true; });
    const double startedMs = static_cast<double>(backend.loop().now().count()) / 1000.0;
    text.startReadImmediately();
    const auto& blocks = text.blocks();
    std::vector<bool> lit(blocks.size(), false);
    while (!finished) {
        backend.advanceFrames(1);
        const double frameMs = static_cast<double>(backend.loop().now().count()) / 1000.0;
        for (size_t i = 0; i < blocks.size(); ++i) {
            if (lit[i] || !blocks[i]->readed()) continue;
            lit[i] = true;
            const double heardMs = startedMs + LATENCY_MS + blocks[i]->record()->textBlockStartTime * 1000.0;
            out.all.push_back(frameMs - heardMs);
            if (blocks[i]->record()->placeForEvent) out.events.push_back(frameMs - heardMs);
        }
    }
    text.removeEventListener(id);
    if (std::count(lit.begin(), lit.end(), false) != 0) std::abort(); // every unit must light
}

void BM_HighlightOffsetEveryPageBothVoices(benchmark::State& state) {
    Offsets offsets;
    for (auto _ : state) {
        offsets = {};
        rt::HeadlessBackend backend(1280, 800);
        TextController::instance().setUseSlowNarration(state.range(0) == 1);
        auto device = std::make_unique<rt::VirtualAudioDevice>(backend.loop());
        device->setOutputLatencyMs(LATENCY_MS);
        rt::Mixer::instance().setDevice(std::move(device));
        PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
        backend.stage().addChild(TextController::instance().getTextContainer());
        for (int page = 1; page <= 10; ++page)
            for (bool male : {true, false}) readPage(backend, "Page" + std::to_string(page), male, offsets);
        rt::SharedInstances::resetAll();
        rt::Mixer::instance().resetForTests();
    }
    const auto& all = offsets.all;
    state.counters["units"] = static_cast<double>(all.size());
    state.counters["median_ms"] = Percentile::of(all, 0.5);
    state.counters["p95_ms"] = Percentile::of(all, 0.95);
    state.counters["worst_late_ms"] = *std::max_element(all.begin(), all.end());
    state.counters["worst_early_ms"] = -*std::min_element(all.begin(), all.end());
    state.counters["event_units"] = static_cast<double>(offsets.events.size());
    state.counters["event_median_ms"] = Percentile::of(offsets.events, 0.5);
    state.counters["event_worst_late_ms"] =
        offsets.events.empty() ? 0 : *std::max_element(offsets.events.begin(), offsets.events.end());
}
BENCHMARK(BM_HighlightOffsetEveryPageBothVoices)->ArgName("slow")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
