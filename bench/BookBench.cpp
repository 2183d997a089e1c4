// Creating the book as start-up does (the ten records, no clip yet), and
// the whole book: the twenty page clips and every picture they hold, from
// an empty picture library. Reports the resident memory after creation and
// the process's peak.
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include "component/book/Book.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/display/PictureLibrary.h"

namespace {

// A "VmRSS"-style line of /proc/self/status, in MiB.
double statusMiB(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
    return 0;
}

void BM_BookCreation(benchmark::State& state) {
    for (auto _ : state) {
        rt::SharedInstances::resetAll();
        rt::PictureLibrary::instance().clear();
        benchmark::DoNotOptimize(Book::instance().isHD());
    }
    rt::SharedInstances::resetAll();
    rt::PictureLibrary::instance().clear();
}
BENCHMARK(BM_BookCreation)->Unit(benchmark::kMillisecond);

void BM_BookWithAllClips(benchmark::State& state) {
    const double before = statusMiB("VmRSS");
    double after = 0;
    for (auto _ : state) {
        rt::SharedInstances::resetAll();
        rt::PictureLibrary::instance().clear();
        benchmark::DoNotOptimize(Book::instance().dataProvider().size());
        state.PauseTiming();
        after = statusMiB("VmRSS");
        state.ResumeTiming();
    }
    rt::SharedInstances::resetAll();
    rt::PictureLibrary::instance().clear();
    state.counters["rssBeforeMiB"] = before;
    state.counters["rssWithBookMiB"] = after;
    state.counters["peakMiB"] = statusMiB("VmHWM");
}
// Once alone (--benchmark_filter=iterations:1) gives the peak of one creation.
BENCHMARK(BM_BookWithAllClips)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookWithAllClips)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
