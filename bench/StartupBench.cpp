// Start-up of the app on a headless stage, from nothing to the cover shown,
// with a first launch (the settings file written) and a later one (read);
// and one settings save.
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include "AndroidExtension/AndroidExtension.h"
#include "Mosberin.h"
#include "controller/SettingController.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Mixer.h"
#include "runtime/native/DesktopDeviceExtension.h"
#include "runtime/native/ExtensionContext.h"

namespace {

std::filesystem::path freshStorage() {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tandrel-bench-XXXXXX";
    std::filesystem::path dir = ::mkdtemp(pattern);
    rt::AppFolders::instance().setStorageFolder(dir);
    return dir;
}

// Teardown is inside the call and so is timed with the start.
void startOnce(bool firstLaunch, const std::filesystem::path& storage) {
    // Without the settings file the launch counts as a first one; otherwise the file left by an
    // earlier call is read.
    if (firstLaunch) std::filesystem::remove(storage / "Config.xml");
    auto backend = std::make_unique<rt::HeadlessBackend>(1280, 800);
    rt::Mixer::instance().setDevice(nullptr);
    auto app = std::make_shared<Mosberin>();
    app->start(backend->stagePtr());
    backend->loop().runTurn();
    benchmark::DoNotOptimize(app->created());
    // The shared instances and the app go before the backend, whose stage the app was started on.
    // The resets let the next call begin from nothing in the same process.
    rt::SharedInstances::resetAll();
    app.reset();
    rt::Mixer::instance().resetForTests();
    backend.reset();
    rt::NativeApplication::instance().resetForTests();
}

void BM_StartUp(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    auto storage = freshStorage();
    rt::ExtensionContext::installNativeSide(AndroidExtension::EXTENSION_ID, [](const std::string&) {
        return std::make_unique<rt::DesktopDeviceExtension>();
    });
    // Passing true also leaves a settings file behind, which the later-launch case needs from its
    // first timed run.
    startOnce(true, storage); // warm caches (fonts, GL-free pictures)
    for (auto _ : state) startOnce(first, storage);
    std::filesystem::remove_all(storage);
    state.SetLabel(first ? "first launch" : "later launch");
}
BENCHMARK(BM_StartUp)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SaveSettings(benchmark::State& state) {
    auto storage = freshStorage();
    auto& store = SettingController::instance();
    // An untimed save first, so the timed ones all replace an existing file.
    store.saveConfigXML();
    for (auto _ : state) benchmark::DoNotOptimize(store.saveConfigXML());
    rt::SharedInstances::resetAll();
    std::filesystem::remove_all(storage);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
