/*
 * Drives the desktop device extension through its by-name call() entry and judges it by returned
 * values, by the files it leaves in the storage folder and by the hooks it calls. The fixture
 * gives every test an empty temporary folder and its own hooks. AppFolders, NativeApplication,
 * Mixer and Log are process-wide singletons, so state left in them would leak into the next test;
 * the fixture resets the application and the mixer both before and after. The last test stands
 * outside the fixture because it calls a static function that takes no hooks.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "runtime/core/Log.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/io/AppFolders.h"
#include "runtime/media/Mixer.h"
#include "runtime/native/DesktopDeviceExtension.h"
#include "runtime/native/ExtensionContext.h"
#include "support/DiskFull.h"
#include "support/VirtualLoop.h"

namespace fs = std::filesystem;

class DesktopDeviceExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/tandrel-desktop-XXXXXX";
        storage = ::mkdtemp(pattern);
        // Must come before a test builds an extension, since the log and the device id file are
        // looked for in this folder.
        rt::AppFolders::instance().setStorageFolder(storage);
        rt::NativeApplication::instance().resetForTests();
        rt::Mixer::instance().resetForTests();
        hooks.closeSplash = [this] { ++splashClosed; };
        // Records each question as well as answering it, so a test can tell a scheme that was
        // refused beforehand from one that was asked about and not found.
        hooks.schemeHandlerPresent = [this](const std::string& s) {
            asked.push_back(s);
            return s == "qv-Known-full-gp";
        };
    }
    void TearDown() override {
        rt::Mixer::instance().resetForTests();
        rt::NativeApplication::instance().resetForTests();
        fs::remove_all(storage);
    }
    // Returns the log without the time stamps: each line is cut after its first tab, so
    // "<time>\tFlurry\tendSession" becomes "Flurry\tendSession". A line with no tab stays whole,
    // because npos + 1 wraps to 0. A missing file gives an empty list.
    std::vector<std::string> logLines() {
        std::ifstream in(storage / rt::DesktopDeviceExtension::LOG_FILE);
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line.substr(line.find('\t') + 1));
        return out;
    }

    VirtualLoop v;
    fs::path storage;
    rt::DesktopDeviceExtension::Hooks hooks;
    int splashClosed = 0;
    std::vector<std::string> asked;
};

TEST_F(DesktopDeviceExtensionTest, AnalyticsGoOnlyToTheLocalLog) {
    rt::DesktopDeviceExtension side(hooks);
    side.call("flurry_startSession", {"KEY0000000000000000", false});
    side.call("flurry_logEvent", {"Page1 was opened"});
    side.call("startGoogleAnalytics", {"UA-00000000-00", false});
    // Tabs separate the fields and a newline ends the entry, so either one inside an argument has
    // to become a space: "Next page:\tPage2\n" is logged as "Next page: Page2 ", with the trailing
    // space kept.
    side.call("trackGAEvent", {"Navigation", "Click", "Next page:\tPage2\n", "1"});
    side.call("flurry_endSession", {});
    EXPECT_EQ(logLines(), (std::vector<std::string>{
                              "Flurry\tstartSession",
                              "Flurry\tlogEvent\tPage1 was opened",
                              "Google Analytics\tstart\tUA-00000000-00",
                              "Google Analytics\tevent\tNavigation\tClick\tNext page: Page2 \t1",
                              "Flurry\tendSession",
                          }));
    // Read directly because logLines() drops the stamp. A date such as YYYY-MM-DD takes ten
    // characters, which puts the T at index 10.
    std::ifstream in(storage / rt::DesktopDeviceExtension::LOG_FILE);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.find("T"), 10u) << "starts with an ISO time: " << first;
}

TEST_F(DesktopDeviceExtensionTest, LinesLostToAFullDiskAreSaidOnceAndNoneIsCut) {
    rt::DesktopDeviceExtension side(hooks);
    side.call("flurry_logEvent", {"before"});
    // Taken after one complete line, so the limit below can be set relative to a file that already
    // has content.
    const auto size = fs::file_size(storage / rt::DesktopDeviceExtension::LOG_FILE);
    // Emptied so that the comparison below sees only what the full disk causes.
    rt::Log::instance().clear();
    {
        // The limit holds only inside this block; the call after it can write again.
        DiskFull full(size + 10); // room for part of a line only
        for (int i = 0; i < 3; ++i) side.call("flurry_logEvent", {"Page" + std::to_string(i) + " was opened"});
    }
    // Said once, as a warning (on standard error).
    EXPECT_EQ(rt::Log::instance().lines(),
              std::vector<std::string>{"analytics lines cannot be written to " +
                                       (storage / rt::DesktopDeviceExtension::LOG_FILE).string() +
                                       "; lines are lost while it cannot be written"});
    // Writing resumes without a new extension object. The three lost lines are not queued: "after"
    // directly follows "before".
    side.call("flurry_logEvent", {"after"});
    EXPECT_EQ(logLines(), (std::vector<std::string>{"Flurry\tlogEvent\tbefore", "Flurry\tlogEvent\tafter"}));
}

// Three extension objects over one storage folder stand for three launches of the application.
TEST_F(DesktopDeviceExtensionTest, DeviceIdIsMadeOnceAndKept) {
    std::string id;
    {
        rt::DesktopDeviceExtension side(hooks);
        EXPECT_FALSE(side.call("isOpenUDIDInitialized", {}).toBool());
        EXPECT_TRUE(side.call("getOpenUDID", {}).isNull()) << "null while not ready";
        side.call("initOpenUDID", {});
        EXPECT_TRUE(side.call("isOpenUDIDInitialized", {}).toBool());
        id = side.call("getOpenUDID", {}).toText();
        EXPECT_EQ(id.size(), 40u);
    }
    // The first object is already destroyed here, so the id can only come from storage.
    rt::DesktopDeviceExtension next(hooks);
    next.call("initOpenUDID", {});
    EXPECT_EQ(next.call("getOpenUDID", {}).toText(), id) << "the next launch finds the same id";
    // The temporary stream truncates the file and closes it at the end of this statement, so the
    // text is on disk before the next object reads it.
    std::ofstream(storage / rt::DesktopDeviceExtension::DEVICE_ID_FILE) << "not an id!";
    rt::DesktopDeviceExtension damaged(hooks);
    damaged.call("initOpenUDID", {});
    EXPECT_NE(damaged.call("getOpenUDID", {}).toText(), id);
    EXPECT_EQ(damaged.call("getOpenUDID", {}).toText().size(), 40u) << "a damaged id file gets a new id";
}

TEST_F(DesktopDeviceExtensionTest, DeviceServices) {
    rt::DesktopDeviceExtension side(hooks);
    EXPECT_TRUE(side.call("isHasFocus", {}).toBool());
    rt::NativeApplication::instance().setActive(false);
    EXPECT_FALSE(side.call("isHasFocus", {}).toBool()) << "focus follows the window";

    EXPECT_TRUE(side.call("isSchemaPresent", {"qv-Known-full-gp://"}).toBool());
    EXPECT_FALSE(side.call("isSchemaPresent", {"qv-Other-full-gp://"}).toBool());
    // None of these is a scheme name once "://" is cut off: empty, starting with a digit,
    // containing a space, containing shell characters, or starting with a dash like a command
    // option.
    for (const char* bad : {"://", "1abc://", "a b://", "x;rm -rf ~://", "--help://"})
        EXPECT_FALSE(side.call("isSchemaPresent", {bad}).toBool()) << bad;
    EXPECT_EQ(asked, (std::vector<std::string>{"qv-Known-full-gp", "qv-Other-full-gp"})) << "bad schemes are never asked";

    EXPECT_FALSE(side.call("appBoosterIsInitialized", {}).toBool());
    EXPECT_EQ(side.call("appBoosterNumberOfPendingNotifications", {}).toInt(), 0);
    // The level lands in the shared mixer, which TearDown resets for later tests.
    side.call("setVolumeLevel", {0.5});
    EXPECT_DOUBLE_EQ(rt::Mixer::instance().masterVolume(), 0.5);
    side.call("stopSplashActivity", {true});
    EXPECT_EQ(splashClosed, 1);
    EXPECT_FALSE(fs::exists(storage / rt::DesktopDeviceExtension::LOG_FILE)) << "none of these is an analytics event";
}

// The factory is registered under an extension name and receives the context type as its argument;
// calls on the context then go to the object it made.
TEST_F(DesktopDeviceExtensionTest, ContextsReachTheInstalledSideByFunctionName) {
    rt::ExtensionContext::installNativeSide("test.extension", [this](const std::string& type) {
        EXPECT_EQ(type, "someType");
        return std::make_unique<rt::DesktopDeviceExtension>(hooks);
    });
    auto context = rt::ExtensionContext::createExtensionContext("test.extension", "someType");
    EXPECT_TRUE(context->hasNativeSide());
    context->call("stopSplashActivity", {true});
    EXPECT_EQ(splashClosed, 1);
    // The registry outlives this test while the factory holds the fixture's this pointer, so it
    // has to be removed here. Afterwards a context can still be created, but it has no native side
    // and its calls return null.
    rt::ExtensionContext::uninstallNativeSide("test.extension");
    auto none = rt::ExtensionContext::createExtensionContext("test.extension", "someType");
    EXPECT_FALSE(none->hasNativeSide());
    EXPECT_TRUE(none->call("isHasFocus").isNull());
}

TEST(DesktopSchemeHandlerTest, XdgQueryIsStartedWithoutAShell) {
    // Whatever the desktop answers, a scheme that is not one is never asked about.
    EXPECT_FALSE(rt::DesktopDeviceExtension::xdgHandlerPresent("$(touch /tmp/tandrel-pwned)"));
    // The file would exist if a shell had expanded the $(...) part of the name.
    EXPECT_FALSE(fs::exists("/tmp/tandrel-pwned"));
    EXPECT_FALSE(rt::DesktopDeviceExtension::xdgHandlerPresent("qv-surely-not-installed-anywhere-gp"));
}
