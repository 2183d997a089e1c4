// How well a reader's recording is aligned to the built-in narration: every
// page's female narration is taken as a recording and aligned to the male
// one, and the unit times found are set against those the female page text
// knows (argument 0); and the other way round, the male narration as a
// man's recording aligned to the female one (argument 1). Printed as a table
// per page (units compared, median and 90th percentile of the offsets' size,
// the worst, the median signed offset, the time the alignment took, the
// formant ratio it took), with the same figures over every page as
// counters. The goal: median at most 60 ms, 90 % within 150 ms, none beyond
// 400 ms. With ALIGNMENT_UNITS=1 in the environment, every compared unit
// follows its page's row: its time known and found, and the offset.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "support/NarrationAlignment.h"

namespace {

void printUnits(const TextPageVO& found, const TextPageVO& known) {
    for (const auto& [foundUnit, knownUnit] : NarrationAlignment::pairs(found, known))
        std::printf("    %-26s known %7.3f found %7.3f %+6.0f ms\n", knownUnit->text.c_str(), knownUnit->textBlockStartTime,
                    foundUnit->textBlockStartTime, (foundUnit->textBlockStartTime - knownUnit->textBlockStartTime) * 1000);
}

void BM_AlignOneVoiceToTheOtherEveryPage(benchmark::State& state) {
    const bool femaleRecording = state.range(0) == 0;
    const char* units = std::getenv("ALIGNMENT_UNITS");
    const bool printEveryUnit = units && std::string(units) == "1";
    std::vector<double> all;
    double slowestMs = 0;
    for (auto _ : state) {
        all.clear();
        std::printf("%s recording, %s narration\n", femaleRecording ? "female" : "male", femaleRecording ? "male" : "female");
        std::printf("%-7s %6s %10s %10s %10s %10s %9s %8s\n", "page", "units", "median_ms", "p90_ms", "worst_ms",
                    "signed_ms", "align_ms", "formants");
        for (int page = 1; page <= 10; ++page) {
            const std::string name = "Page" + std::to_string(page);
            const auto narration = NarrationAlignment::load(name, femaleRecording);
            const auto recording = NarrationAlignment::load(name, !femaleRecording);
            if (!narration.text || !recording.text || narration.samples.empty() || recording.samples.empty()) {
                state.SkipWithError(("cannot read " + name + "'s narrations").c_str());
                return;
            }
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
                        NarrationAlignment::percentile(sizes, 0.5), NarrationAlignment::percentile(sizes, 0.9),
                        sizes.empty() ? 0.0 : *std::max_element(sizes.begin(), sizes.end()),
                        NarrationAlignment::percentile(offsets, 0.5), ms, result.formantRatio);
            if (printEveryUnit) printUnits(*result.page, *recording.text);
            all.insert(all.end(), sizes.begin(), sizes.end());
        }
    }
    state.counters["units"] = static_cast<double>(all.size());
    state.counters["median_ms"] = NarrationAlignment::percentile(all, 0.5);
    state.counters["p90_ms"] = NarrationAlignment::percentile(all, 0.9);
    state.counters["worst_ms"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    state.counters["within_150ms"] =
        all.empty() ? 0 : static_cast<double>(std::count_if(all.begin(), all.end(), [](double v) { return v <= 150; })) /
                              static_cast<double>(all.size());
    state.counters["slowest_page_ms"] = slowestMs;
}
BENCHMARK(BM_AlignOneVoiceToTheOtherEveryPage)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
