/*
 * Constructing the object starts the app and destroying it takes the app down, so a benchmark
 * holds a running app for one scope. The storage setting, mixer, shared instances and installed
 * native side are reached through process-wide state, so one object must be gone before the next
 * is built. Settings come first, then the backend, then the app on its stage.
 */
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include "AndroidExtension/AndroidExtension.h"
#include "Mosberin.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Mixer.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/native/ScriptedNativeSide.h"

// The real app, headless, for a benchmark that draws its frames: a fresh
// storage folder (removed at the end), a focused device, no audio device,
// GL or SDL's software renderer, and the cover shown a second.
struct BenchApp {
    std::unique_ptr<rt::HeadlessBackend> backend;
    std::shared_ptr<Mosberin> mosberin;
    rt::ScriptedNativeSide native;
    std::filesystem::path storage;

    BenchApp(int w, int h, bool software) {
        // A driver already named in the environment is kept.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        char pattern[] = "/tmp/tandrel-bench-XXXXXX";
        // mkdtemp writes the unique name over the X's, so pattern must be a writable array.
        if (!::mkdtemp(pattern)) {
            std::perror("benchmark: no storage folder in /tmp");
            std::exit(1);
        }
        storage = pattern;
        rt::AppFolders::instance().setStorageFolder(storage);
        native.answer("isHasFocus", true);
        native.installFor(AndroidExtension::EXTENSION_ID);
        backend = std::make_unique<rt::HeadlessBackend>(w, h);
        backend->setRendererChoice(software ? rt::SdlDisplay::RendererChoice::SOFTWARE : rt::SdlDisplay::RendererChoice::GL);
        rt::Mixer::instance().setDevice(nullptr);
        mosberin = std::make_shared<Mosberin>();
        mosberin->start(backend->stagePtr());
        backend->loop().runTurn();
        backend->advanceMs(1000);
    }
    // Members outlive this body, so native still exists while it is uninstalled; the folder goes
    // last, after app and backend are released.
    ~BenchApp() {
        rt::SharedInstances::resetAll();
        mosberin.reset();
        rt::Mixer::instance().resetForTests();
        backend.reset();
        rt::ExtensionContext::uninstallNativeSide(AndroidExtension::EXTENSION_ID);
        std::filesystem::remove_all(storage);
    }
    BenchApp(const BenchApp&) = delete;
    BenchApp& operator=(const BenchApp&) = delete;
};
