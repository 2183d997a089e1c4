#pragma once
#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include "DeploymentSettings.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/PersistentStore.h"
#include "runtime/native/ExtensionContext.h"
#include "runtime/native/ScriptedNativeSide.h"
#include "AndroidExtension/AndroidExtension.h"
#include "support/MakerService.h"
#include "support/VirtualLoop.h"
#include "support/WorkerWait.h"

// The cross-promotion controllers against tools/maker-service, in a fresh
// storage folder, on virtual time, with the scripted device extension.
class PromotionFixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tandrel-promo-XXXXXX";
        storage = ::mkdtemp(pattern);
        rt::AppFolders::instance().setStorageFolder(storage);
        rt::PersistentStore::forgetAll();
        native.installFor(AndroidExtension::EXTENSION_ID);
        useService(true);
    }
    void TearDown() override {
        rt::SharedInstances::resetAll();
        rt::PersistentStore::forgetAll();
        rt::ExtensionContext::uninstallNativeSide(AndroidExtension::EXTENSION_ID);
        DeploymentSettings::instance().reload();
        std::filesystem::remove_all(storage);
    }

    void useService(bool on) {
        std::string error;
        ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::WEB_SERVICE_URL, on ? service.base() : "", error))
            << error;
    }
    // A new launch: every shared instance made anew, the store read again.
    void relaunch() {
        rt::SharedInstances::resetAll();
        rt::PersistentStore::forgetAll();
        native.installFor(AndroidExtension::EXTENSION_ID);
    }
    // Runs the loop until done() holds, waiting for the workers' answers
    // (not for time); fails at once when nothing more can arrive.
    void waitUntil(const std::function<bool()>& done, const char* what) {
        v.loop.runTurn();
        EXPECT_TRUE(WorkerWait::until(v.loop, done, what));
    }
    bool exists(const std::string& relative) const { return std::filesystem::exists(storage / relative); }

    VirtualLoop v;
    MakerService service;
    std::filesystem::path storage;
    rt::ScriptedNativeSide native;
};
