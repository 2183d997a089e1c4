#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include "AndroidExtension/AndroidExtension.h"
#include "Config.h"
#include "DeploymentSettings.h"
#include "Mosberin.h"
#include "enum/EmbededResources.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/RasterCache.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Microphone.h"
#include "runtime/media/Mixer.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/native/FacebookExtension.h"
#include "runtime/native/ScriptedNativeSide.h"

// A fresh storage folder, the scripted device extension (focused: not
// locked), and every shared instance made anew; startApp() puts the app on
// a headless stage on virtual time.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tandrel-app-XXXXXX";
        storage = ::mkdtemp(pattern);
        m_install = rt::AppFolders::instance().installFolder();
        rt::AppFolders::instance().setStorageFolder(storage);
        rt::NativeApplication::instance().resetForTests();
        rt::Mixer::instance().resetForTests();
        native.answer("isHasFocus", true);
        native.installFor(AndroidExtension::EXTENSION_ID);
        DeploymentSettings::instance().reload();
        Config::setFONT_SIZE(0);
    }

    void TearDown() override {
        rt::SharedInstances::resetAll();
        app.reset();
        rt::Mixer::instance().resetForTests(); // before the loop its device runs on goes
        backend.reset();
        rt::RasterCache::instance().clear();
        rt::ExtensionContext::uninstallNativeSide(AndroidExtension::EXTENSION_ID);
        rt::FacebookExtension::install(nullptr);
        rt::Microphone::instance().resetForTests();
        rt::Mixer::instance().resetForTests();
        rt::NativeApplication::instance().resetForTests();
        // What a test's own install folder put in the process-wide caches
        // (pictures and texts missing there) must not reach later tests.
        if (rt::AppFolders::instance().installFolder() != m_install) {
            rt::AppFolders::instance().setInstallFolder(m_install);
            rt::PictureLibrary::instance().clear();
            EmbededResources::resetForTests();
        }
        std::filesystem::remove_all(storage);
    }

    // Up to the creation complete and the cover's own (the cover shown, its
    // menu wired, the book reset), unless told otherwise.
    void startApp(int width = 1280, int height = 800, bool complete = true) {
        backend = std::make_unique<rt::HeadlessBackend>(width, height);
        rt::Mixer::instance().setDevice(nullptr);
        app = std::make_shared<Mosberin>();
        app->start(backend->stagePtr());
        if (!complete) return;
        backend->loop().runTurn();
        app->validateNow();
    }

    std::string settingsPath() const { return (storage / "Config.xml").string(); }
    void writeSettings(const std::string& text) const { std::ofstream(settingsPath(), std::ios::binary) << text; }
    std::string readFile(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path storage;
    rt::ScriptedNativeSide native;
    std::unique_ptr<rt::HeadlessBackend> backend;
    std::shared_ptr<Mosberin> app;

private:
    std::filesystem::path m_install;
};
