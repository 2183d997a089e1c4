#include <malloc.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>
#include "AndroidExtension/AndroidExtension.h"
#include "DeploymentSettings.h"
#include "LaunchOptions.h"
#include "Mosberin.h"
#include "MonkeyGuide.h"
#include "enum/EmbededResources.h"
#include "TandrelVersion.h"
#include "controls/AppIcon.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/headless/Monkey.h"
#include "runtime/backend/sdl/GlDriverPreload.h"
#include "runtime/backend/sdl/SdlAudioDevice.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/backend/sdl/SdlCaptureDevice.h"
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/core/Log.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/backend/InputScript.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/io/FileSystem.h"
#include "runtime/display/FontLibrary.h"
#include "runtime/display/RasterDiskCache.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/RunningInstanceChannel.h"
#include "runtime/io/StorageLock.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/Mixer.h"
#include "runtime/native/DesktopDeviceExtension.h"
#include "runtime/native/ExtensionContext.h"

namespace {

constexpr long long WINDOW_ICON_DELAY_MS = 500;
// The pictures rasterised this long after a window's start are kept on disk
// for the next start: the splash and what the cover shows first.
constexpr long long STARTUP_RASTERS_MS = 1500;
constexpr int WINDOW_ICON_SIDE = 64;
// From this size on a block gets a mapping of its own (glibc starts at 128 KiB and then raises it).
constexpr int LARGE_BUFFER_BYTES = 256 * 1024;

// Output files named on the command line are where the user stands, not in the install folder.
std::string fromHere(const std::string& path) {
    // An option that was not given stays empty, so it is not mistaken for a file. From /home/a,
    // out/../x.png becomes /home/a/x.png; the cleaning works on the text alone, so the file need
    // not exist yet.
    return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
}

// Pixel buffers of megabytes (rasters, textures, the GL driver's) come and go
// page after page. glibc raises its mmap threshold to the largest block freed
// (up to 32 MiB), after which such buffers are carved from the heap, and the
// holes they leave keep the memory resident long after they are freed. A
// fixed threshold keeps every large buffer in a mapping of its own that goes
// back to the system when it is freed.
void keepLargeBuffersMapped() {
#ifdef M_MMAP_THRESHOLD
    mallopt(M_MMAP_THRESHOLD, LARGE_BUFFER_BYTES);
#endif
}

} // namespace

int main(int argc, char** argv) {
    keepLargeBuffersMapped();
    LaunchOptions options = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "tandrel: %s; try --help\n", options.error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    if (options.missingArt) {
        const auto missing = EmbededResources::missingEntries();
        for (const auto& name : missing) std::printf("%s\n", name.c_str());
        std::printf("%zu of %zu entries not made yet\n", missing.size(), EmbededResources::entryNames().size());
        return 0;
    }
    if (options.listMicrophones) {
        for (const auto& name : rt::SdlCaptureDevice::deviceNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    if (options.version) {
        std::printf("tandrel %s%s%s\n", TANDREL_VERSION, *TANDREL_COMMIT ? " " : "", TANDREL_COMMIT);
        return 0;
    }
    using RendererChoice = rt::SdlDisplay::RendererChoice;
    const RendererChoice renderer = rt::SdlDisplay::resolve(options.renderer == "gl"         ? RendererChoice::GL
                                                            : options.renderer == "software" ? RendererChoice::SOFTWARE
                                                                                             : RendererChoice::AUTOMATIC);
    // Without a display SDL would fall back to drawing nowhere and run on
    // unseen, holding the storage folder: say so at once instead.
    if (!options.headless && !rt::SdlDisplay::displayAvailable()) {
        std::fprintf(stderr, "tandrel: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                             "run with --headless, or set SDL_VIDEODRIVER=offscreen to draw offscreen\n");
        return 1;
    }
    std::optional<rt::GlDriverPreload> glDriverPreload;
    if (!options.headless) {
        // The environment is settled first: the worker that loads the
        // window's GL driver meanwhile reads it.
        const auto rasters = rt::RasterDiskCache::instance().folder();
        rt::SdlDisplay::prepareEnvironment(rasters.empty() ? std::string() : (rasters.parent_path() / "compose").string());
        if (renderer == RendererChoice::GL) glDriverPreload.emplace();
    }
    for (const auto& assignment : options.settings) {
        std::string error;
        if (!DeploymentSettings::instance().applyAssignment(assignment, error)) {
            std::fprintf(stderr, "tandrel: %s\n", error.c_str());
            return 2;
        }
    }
    auto& folders = rt::AppFolders::instance();
    if (!options.storage.empty()) folders.setStorageFolder(options.storage);
    // The monkey flips settings: never in the reader's own folder, and from
    // the same fresh start every time.
    std::filesystem::path monkeyStorage;
    if (options.monkey && options.storage.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tandrel-monkey-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr, "tandrel: cannot make a storage folder for the monkey in %s\n",
                         std::filesystem::temp_directory_path().c_str());
            return 1;
        }
        monkeyStorage = pattern;
        folders.setStorageFolder(monkeyStorage);
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(folders.installFolder() / "assets", ec)) {
        std::fprintf(stderr, "tandrel: no assets/ in the install folder %s (TANDREL_INSTALL_DIR names another)\n",
                     folders.installFolder().c_str());
        return 1;
    }
    std::string lockError;
    bool heldByAnother = false;
    auto storageLock = rt::StorageLock::acquire(folders.storageFolder(), lockError, &heldByAnother);
    if (!storageLock) {
        // Launched again from the desktop: the running one comes forward.
        if (heldByAnother && !options.headless && rt::RunningInstanceChannel::call(folders.storageFolder())) {
            std::fprintf(stderr, "tandrel: Tandrel is already running; its window was brought forward\n");
            return 0;
        }
        std::fprintf(stderr, "tandrel: %s\n", lockError.c_str());
        return 1;
    }

    {
        // fontconfig's index of the font folder goes beside the raster cache.
        const auto rasters = rt::RasterDiskCache::instance().folder();
        const auto index = rasters.empty() ? std::filesystem::temp_directory_path(ec) / ("tandrel-fontconfig-" + std::to_string(getuid()))
                                           : rasters.parent_path() / "fontconfig";
        rt::FontLibrary::usePictureFontsFrom(rt::FontLibrary::instance().fontFolder(), index.string());
    }
    std::unique_ptr<rt::Backend> backend;
    rt::HeadlessBackend* headless = nullptr;
    if (options.headless) {
        auto offscreen = std::make_unique<rt::HeadlessBackend>(options.width > 0 ? options.width : 1280,
                                                               options.height > 0 ? options.height : 800);
        offscreen->setRendererChoice(renderer);
        if (options.fullscreen) offscreen->setFullscreen(true);
        // Virtual time waits for the workers, so a scripted run gives the
        // same pages, log and pictures however fast the machine is.
        offscreen->setAwaitingWorkers(true);
        headless = offscreen.get();
        backend = std::move(offscreen);
        rt::Mixer::instance().setDevice(nullptr); // a silent device on virtual time
        rt::RasterDiskCache::instance().setFolder({}); // checks draw from the pictures themselves
    } else {
        auto window = std::make_unique<rt::SdlBackend>(options.width, options.height, "Tandrel", options.fullscreen, renderer);
        rt::Log::instance().debug("drawing with SDL's " + window->rendererName() + " renderer");
        if (!window->ok()) {
            std::fprintf(stderr, "tandrel: cannot open a window (%s); try --headless\n", window->error().c_str());
            return 1;
        }
        // The icon can wait until the first frames are on the screen.
        rt::SdlBackend* shown = window.get();
        window->loop().callLater(rt::ms(WINDOW_ICON_DELAY_MS), [shown] {
            if (auto icon = AppIcon::render(WINDOW_ICON_SIDE)) shown->setIcon(*icon);
        });
        rt::RasterDiskCache::instance().setRecording(true);
        window->loop().callLater(rt::ms(STARTUP_RASTERS_MS), [] { rt::RasterDiskCache::instance().setRecording(false); });
        // Opening the sound card can take a while; the cover's music starts
        // silently and is heard from then on.
        window->afterFirstFrame([microphone = options.microphone] {
            rt::Mixer::instance().setDevice(std::make_unique<rt::SdlAudioDevice>());
            rt::Microphone::instance().setCaptureDevice(std::make_unique<rt::SdlCaptureDevice>(microphone));
        });
        backend = std::move(window);
    }

    rt::DesktopDeviceExtension::Hooks hooks;
    hooks.closeSplash = [] {
        if (Mosberin* app = Mosberin::topLevelApplication()) app->closeSplash();
    };
    rt::ExtensionContext::installNativeSide(AndroidExtension::EXTENSION_ID, [hooks](const std::string&) {
        return std::make_unique<rt::DesktopDeviceExtension>(hooks);
    });

    const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
    if (options.monkey) MonkeyGuide::prepare(seed);
    auto app = std::make_shared<Mosberin>();
    app->start(backend->stagePtr());
    for (auto& shot : options.screenshotsAt) shot.path = fromHere(shot.path);
    rt::Backend* running = backend.get();
    rt::RunningInstanceChannel instanceChannel(folders.storageFolder(), backend->loop(), [running] {
        running->raiseWindow();
        rt::Log::instance().debug("a second launch brought the window forward");
    });
    rt::InputScript script(backend->stage(), options.input, options.screenshotsAt,
                           [running](const std::string& path) { return running->screenshot(path); });
    script.setWindowKeys([running](unsigned keyCode) { return running->takeWindowKey(keyCode); });
    script.setWindowResize([running](int width, int height) { running->resizeWindow(width, height); });
    int code = 0;
    if (options.monkey) {
        rt::Monkey monkey(*headless, MonkeyGuide::guide(), options.monkey, seed);
        std::string replay = argv[0];
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--monkey" || arg == "--seed") ++i;
            else replay += " " + arg;
        }
        monkey.setReplayCommand(replay);
        code = monkey.run();
        if (code == 0 && !options.screenshot.empty() && !backend->screenshot(fromHere(options.screenshot))) {
            std::fprintf(stderr, "tandrel: cannot write the screenshot %s\n", options.screenshot.c_str());
            code = 1;
        }
    } else {
        code = backend->run({options.frames, fromHere(options.screenshot)});
    }
    script.finish();
    if (!options.tree.empty() &&
        !rt::FileSystem::writeText(fromHere(options.tree), rt::DisplayTreeWriter::write(backend->stage()))) {
        std::fprintf(stderr, "tandrel: the display tree cannot be written to %s\n", options.tree.c_str());
        if (code == 0) code = 1;
    }
    if (script.failed() && code == 0) code = rt::InputScript::FAILED_EXIT_CODE;
    if (rt::NativeApplication::instance().exitRequested())
        rt::Log::instance().debug("tandrel: exit requested at frame " + std::to_string(backend->stage().frameCount()));
    rt::Mixer::instance().shutdown();
    if (!monkeyStorage.empty()) {
        app.reset();
        storageLock.reset();
        std::filesystem::remove_all(monkeyStorage, ec);
    }
    return code;
}
