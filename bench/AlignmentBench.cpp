// How well a reader's recording is aligned to the built-in narration: every
// page's narration in one voice is taken as a recording and aligned to the
// other voice's, and the unit times found are set against those its own
// page text knows. Argument 0: the female narration aligned to the male one;
// 1: the male to the female (a man reading to the female narrator); 2: the
// female one as if read in a room, 12 dB quieter over a steady hiss 30 dB
// below the voice, with every pause 0.6 s longer; 3: the female one 12 %
// quicker and higher (as a child might read). Printed as a table per page
// (units compared, median and 90th percentile of the offsets' size, the
// worst, the median signed offset, the time the alignment took, the formant
// ratio it took), with the same figures over every page as counters. The
// goal: median at most 60 ms, 90 % within 150 ms, none beyond 400 ms. With
// ALIGNMENT_UNITS=1 in the environment, every compared unit follows its
// page's row: its time known and found, and the offset.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "support/NarrationAlignment.h"
#include "support/Percentile.h"

namespace {

enum Reading { FEMALE, MALE, FEMALE_IN_A_ROOM, FEMALE_QUICKER };

void printUnits(const TextPageVO& found, const TextPageVO& known) {
    for (const auto& [foundUnit, knownUnit] : NarrationAlignment::pairs(found, known))
        std::printf("    %-26s known %7.3f found %7.3f %+6.0f ms\n", knownUnit->text.c_str(), knownUnit->textBlockStartTime,
                    foundUnit->textBlockStartTime, (foundUnit->textBlockStartTime - knownUnit->textBlockStartTime) * 1000);
}

// A copy of the page whose every unit time has gone through moved.
template <class F>
void moveTimes(NarrationAlignment::Voice& voice, F moved) {
    auto page = std::make_shared<TextPageVO>(*voice.text);
    for (auto& unit : page->textBlockList) {
        unit = std::make_shared<TextBlockVO>(*unit);
        unit->textBlockStartTime = moved(unit->textBlockStartTime);
    }
    voice.text = page;
}

// Quieter, over hiss, every pause (300 ms below the voice by 40 dB) 0.6 s longer.
void inARoom(NarrationAlignment::Voice& voice) {
    const int rate = NarrationAlignment::rate();
    const size_t frame = static_cast<size_t>(rate) / 100;
    auto& in = voice.samples;
    std::vector<double> levels;
    for (size_t at = 0; at + frame <= in.size(); at += frame) {
        double sum = 0;
        for (size_t i = at; i < at + frame; ++i) sum += static_cast<double>(in[i]) * in[i];
        levels.push_back(10 * std::log10(sum / static_cast<double>(frame) + 1e-12));
    }
    const double peak = *std::max_element(levels.begin(), levels.end());
    std::vector<size_t> insertions; // samples of the original where 0.6 s of quiet goes in
    for (size_t f = 0; f < levels.size();) {
        size_t end = f;
        while (end < levels.size() && levels[end] < peak - 40) ++end;
        if (end - f >= 30 && f > 0 && end < levels.size()) insertions.push_back((f + end) / 2 * frame);
        f = std::max(end, f + 1);
    }
    const auto extra = static_cast<size_t>(0.6 * rate);
    std::vector<float> out;
    for (size_t i = 0, next = 0; i < in.size(); ++i) {
        if (next < insertions.size() && insertions[next] == i) out.insert(out.end(), extra, 0.f), ++next;
        out.push_back(in[i] * 0.25f);
    }
    const auto hiss = static_cast<float>(0.25 * std::pow(10.0, (peak - 30) / 20) * std::sqrt(3.0));
    std::uint32_t seed = 12345;
    for (float& x : out) {
        seed = seed * 1664525u + 1013904223u;
        x += hiss * (static_cast<float>(seed >> 8) / 8388608.f - 1.f);
    }
    in = std::move(out);
    moveTimes(voice, [&](double t) {
        const auto before = std::count_if(insertions.begin(), insertions.end(), [&](size_t at) { return static_cast<double>(at) < t * rate; });
        return t + 0.6 * static_cast<double>(before);
    });
}

// Played 12 % quicker: higher by as much.
void quicker(NarrationAlignment::Voice& voice) {
    constexpr double SPEED = 1.12;
    const auto& in = voice.samples;
    std::vector<float> out;
    for (double at = 0; at + 1 < static_cast<double>(in.size()); at += SPEED) {
        const auto i = static_cast<size_t>(at);
        const auto fraction = static_cast<float>(at - static_cast<double>(i));
        out.push_back(in[i] * (1 - fraction) + in[i + 1] * fraction);
    }
    voice.samples = std::move(out);
    moveTimes(voice, [](double t) { return t / SPEED; });
}

void BM_AlignOneVoiceToTheOtherEveryPage(benchmark::State& state) {
    const auto reading = static_cast<Reading>(state.range(0));
    const bool femaleRecording = reading != MALE;
    const char* names[] = {"female", "male", "female in a room", "female quicker"};
    const char* units = std::getenv("ALIGNMENT_UNITS");
    const bool printEveryUnit = units && std::string(units) == "1";
    std::vector<double> all;
    double slowestMs = 0;
    for (auto _ : state) {
        all.clear();
        std::printf("%s recording, %s narration\n", names[reading], femaleRecording ? "male" : "female");
        std::printf("%-7s %6s %10s %10s %10s %10s %9s %8s\n", "page", "units", "median_ms", "p90_ms", "worst_ms",
                    "signed_ms", "align_ms", "formants");
        for (int page = 1; page <= 10; ++page) {
            const std::string name = "Page" + std::to_string(page);
            const auto narration = NarrationAlignment::load(name, femaleRecording);
            auto recording = NarrationAlignment::load(name, !femaleRecording);
            if (!narration.text || !recording.text || narration.samples.empty() || recording.samples.empty()) {
                state.SkipWithError(("cannot read " + name + "'s narrations").c_str());
                return;
            }
            if (reading == FEMALE_IN_A_ROOM) inARoom(recording);
            if (reading == FEMALE_QUICKER) quicker(recording);
            const auto started = std::chrono::steady_clock::now();
            const auto result = RecordingAligner::align(narration.samples, NarrationAlignment::rate(), *narration.text,
                                                        recording.samples, NarrationAlignment::rate());
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            if (!result.page) {
                state.SkipWithError((name + ": " + result.fault).c_str());
                return;
            }
            slowestMs = std::max(slowestMs, ms);
            const auto offsets = NarrationAlignment::offsets(*result.page, *recording.text);
            const auto sizes = NarrationAlignment::magnitudes(offsets);
            std::printf("%-7s %6zu %10.0f %10.0f %10.0f %10.0f %9.0f %8.2f\n", name.c_str(), offsets.size(),
                        Percentile::of(sizes, 0.5), Percentile::of(sizes, 0.9),
                        sizes.empty() ? 0.0 : *std::max_element(sizes.begin(), sizes.end()),
                        Percentile::of(offsets, 0.5), ms, result.formantRatio);
            if (printEveryUnit) printUnits(*result.page, *recording.text);
            all.insert(all.end(), sizes.begin(), sizes.end());
        }
    }
    state.counters["units"] = static_cast<double>(all.size());
    state.counters["median_ms"] = Percentile::of(all, 0.5);
    state.counters["p90_ms"] = Percentile::of(all, 0.9);
    state.counters["worst_ms"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    state.counters["within_150ms"] =
        all.empty() ? 0 : static_cast<double>(std::count_if(all.begin(), all.end(), [](double v) { return v <= 150; })) /
                              static_cast<double>(all.size());
    state.counters["slowest_page_ms"] = slowestMs;
}
BENCHMARK(BM_AlignOneVoiceToTheOtherEveryPage)->DenseRange(FEMALE, FEMALE_QUICKER)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
