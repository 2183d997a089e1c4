#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "AndroidExtension/AndroidExtension.h"
#include "DeploymentSettings.h"
#include "LaunchOptions.h"
#include "Mosberin.h"
#include "enum/EmbededResources.h"
#include "TandrelVersion.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/sdl/SdlAudioDevice.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/backend/sdl/SdlCaptureDevice.h"
#include "runtime/core/Log.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/StorageLock.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/Mixer.h"
#include "runtime/native/DesktopDeviceExtension.h"
#include "runtime/native/ExtensionContext.h"

namespace {

// Plays the --input steps when their frames come, in the window as headless.
void scheduleInput(rt::Stage& stage, const std::vector<LaunchOptions::InputStep>& steps) {
    if (steps.empty()) return;
    auto pending = std::make_shared<std::vector<LaunchOptions::InputStep>>(steps);
    stage.addEventListener(rt::DisplayEvent::ENTER_FRAME, [&stage, pending](rt::Event&) {
        while (!pending->empty()) {
            auto it = std::min_element(pending->begin(), pending->end(),
                                       [](const auto& a, const auto& b) { return a.frame < b.frame; });
            if (it->frame > stage.frameCount()) return;
            const std::string action = it->action;
            pending->erase(it);
            if (action == "back") {
                stage.keyDown(rt::KeyboardEvent::BACK);
                stage.keyUp(rt::KeyboardEvent::BACK);
            } else {
                rt::NativeApplication::instance().setActive(action == "focus");
            }
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    LaunchOptions options = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "tandrel: %s\n%s", options.error.c_str(), LaunchOptions::usage().c_str());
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
    if (options.version) {
        std::printf("tandrel %s%s%s\n", TANDREL_VERSION, *TANDREL_COMMIT ? " " : "", TANDREL_COMMIT);
        return 0;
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
    std::error_code ec;
    if (!std::filesystem::is_directory(folders.installFolder() / "assets", ec)) {
        std::fprintf(stderr, "tandrel: no assets/ in the install folder %s (TANDREL_INSTALL_DIR names another)\n",
                     folders.installFolder().c_str());
        return 1;
    }
    std::string lockError;
    auto storageLock = rt::StorageLock::acquire(folders.storageFolder(), lockError);
    if (!storageLock) {
        std::fprintf(stderr, "tandrel: %s\n", lockError.c_str());
        return 1;
    }

    std::unique_ptr<rt::Backend> backend;
    if (options.headless) {
        auto offscreen = std::make_unique<rt::HeadlessBackend>(options.width > 0 ? options.width : 1280,
                                                               options.height > 0 ? options.height : 800);
        if (options.fullscreen) offscreen->setFullscreen(true);
        backend = std::move(offscreen);
        rt::Mixer::instance().setDevice(nullptr); // a silent device on virtual time
    } else {
        auto window = std::make_unique<rt::SdlBackend>(options.width, options.height, "Tandrel", options.fullscreen);
        if (!window->ok()) {
            std::fprintf(stderr, "tandrel: cannot open a window (%s); try --headless\n", window->error().c_str());
            return 1;
        }
        backend = std::move(window);
        rt::Mixer::instance().setDevice(std::make_unique<rt::SdlAudioDevice>());
        rt::Microphone::instance().setCaptureDevice(std::make_unique<rt::SdlCaptureDevice>());
    }

    rt::DesktopDeviceExtension::Hooks hooks;
    hooks.closeSplash = [] {
        if (Mosberin* app = Mosberin::topLevelApplication()) app->closeSplash();
    };
    rt::ExtensionContext::installNativeSide(AndroidExtension::EXTENSION_ID, [hooks](const std::string&) {
        return std::make_unique<rt::DesktopDeviceExtension>(hooks);
    });

    auto app = std::make_shared<Mosberin>();
    app->start(backend->stagePtr());
    scheduleInput(backend->stage(), options.input);
    // A relative screenshot path is the caller's, not the install folder's.
    const std::string screenshot =
        options.screenshot.empty() ? "" : std::filesystem::absolute(options.screenshot, ec).string();
    int code = backend->run({options.frames, screenshot});
    if (rt::NativeApplication::instance().exitRequested())
        rt::Log::instance().debug("tandrel: exit requested at frame " + std::to_string(backend->stage().frameCount()));
    rt::Mixer::instance().shutdown();
    return code;
}
