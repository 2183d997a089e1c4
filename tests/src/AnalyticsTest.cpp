/*
 * Drives the analytics controllers directly and compares the calls that arrive at the scripted
 * native side, written out as text with their arguments. Calls go from a controller through the
 * extension to that record, and the answers scripted with native.answer() come back the same way.
 * The comparisons are of whole lists or of their tail, so an extra, missing or reordered call
 * fails as well as a wrong argument. The last test takes the native side away and expects empty
 * answers.
 */
#include <gtest/gtest.h>
#include "AppFixture.h"
#include "controller/AndroidExtensionController.h"
#include "controller/FlurryController.h"
#include "enum/GoogleAnalyticsEventType.h"

// The analytics services over the scripted device extension, without the app.
class AnalyticsTest : public AppFixture {
protected:
    void deactivate() { rt::NativeApplication::instance().setActive(false); }
    void activate() { rt::NativeApplication::instance().setActive(true); }
    // The kinds themselves, past the runtime's own filter of repeats.
    void send(const char* kind) {
        // Dispatched straight to the listeners, so after a real change of state they receive the
        // same kind a second time.
        rt::Event e(kind);
        rt::NativeApplication::instance().dispatchEvent(e);
    }
};

// The session must open and close once per change, however often the event comes. Only the first
// start logs "Start app"; the later sessions open without it.
TEST_F(AnalyticsTest, FlurrySessionFollowsTheForegroundTime) {
    auto& flurry = FlurryController::instance();
    flurry.flurryStartSession();
    deactivate();
    // A repeated deactivate must not end the session twice: the record holds a single
    // flurry_endSession before the next start.
    send("deactivate");
    activate();
    send("activate");
    deactivate();
    flurry.flurryLogEvent("Page3 was opened"); // in the background: a new session first
    // The event logged in the background has already opened a session, so this activation must add
    // no further start.
    activate();
    EXPECT_EQ(native.lines(), (std::vector<std::string>{
                                  "initMe()",
                                  "flurry_startSession(\"GOOGLEPLAY0000000000\", false)",
                                  "flurry_logEvent(\"Start app\")",
                                  "flurry_endSession()",
                                  "flurry_startSession(\"GOOGLEPLAY0000000000\", false)",
                                  "flurry_endSession()",
                                  "flurry_startSession(\"GOOGLEPLAY0000000000\", false)",
                                  "flurry_logEvent(\"Page3 was opened\")",
                              }));
    EXPECT_TRUE(flurry.isSessionOpen());
}

// A caller gives a type and a label, and the device receives four strings: NAVIGATION with
// "Autoplay" becomes "Navigation", "Click", "Autoplay", "1". Starting the session sends a
// "Startup" event of its own, ahead of the caller's.
TEST_F(AnalyticsTest, GoogleAnalyticsArgumentsReachTheDeviceInItsOrder) {
    auto& ga = AndroidExtensionController::instance();
    ga.startGoogleAnalyticSession("UA-12345678-01");
    ga.trackGAEvent(GoogleAnalyticsEventType::NAVIGATION, "Autoplay");
    ga.trackGAEvent(GoogleAnalyticsEventType::PURCHASES, "Last page: Rate and review");
    EXPECT_EQ(native.lines(), (std::vector<std::string>{
                                  "initMe()",
                                  "startGoogleAnalytics(\"UA-12345678-01\", false)",
                                  "trackGAEvent(\"App\", \"Event\", \"Startup\", \"1\")",
                                  "trackGAEvent(\"Navigation\", \"Click\", \"Autoplay\", \"1\")",
                                  "trackGAEvent(\"Purchase\", \"Click\", \"Last page: Rate and review\", \"1\")",
                              }));
}

TEST_F(AnalyticsTest, DeviceQueriesPassStraightThrough) {
    auto& device = AndroidExtensionController::instance();
    native.answer("isHasFocus", false);
    // isLocked() is the reverse of the device's focus: no focus reads as locked.
    EXPECT_TRUE(device.isLocked());
    native.answer("isHasFocus", true);
    EXPECT_FALSE(device.isLocked());
    native.answer("isSchemaPresent", true);
    native.answer("appBoosterNumberOfPendingNotifications", 3);
    // The caller passes the bare scheme name; the "://" seen in the record below is added on the
    // way to the device.
    EXPECT_TRUE(device.isSchemaPresent("qv-Other-full-gp"));
    EXPECT_EQ(device.appBoosterNumberOfPendingNotifications(), 3);
    EXPECT_FALSE(device.appBoosterIsInitialized()) << "no answer reads as false";
    device.initAppbooster("");
    device.showAppbooster();
    auto lines = native.lines();
    // Only the last five calls are compared, which leaves out the start and the two focus queries
    // before them.
    EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
              (std::vector<std::string>{"isSchemaPresent(\"qv-Other-full-gp://\")",
                                        "appBoosterNumberOfPendingNotifications()", "appBoosterIsInitialized()",
                                        "startAppBooster(\"\", false)", "showAppBooster()"}));
}

TEST_F(AnalyticsTest, WithoutANativeSideEveryAnswerIsEmpty) {
    // This has to come before the extension is first used: the record must stay empty at the end,
    // without even the initMe() that opens the other tests' lists.
    rt::ExtensionContext::uninstallNativeSide(AndroidExtension::EXTENSION_ID);
    auto& ext = AndroidExtension::instance();
    EXPECT_FALSE(ext.isHasFocus());
    EXPECT_EQ(ext.appBoosterNumberOfPendingNotifications(), 0);
    EXPECT_FALSE(ext.getOpenUDIDValue().has_value());
    EXPECT_EQ(ext.startAppBooster("x"), "");
    // A call without an answer is simply dropped when there is no native side.
    ext.flurry().logEvent("ignored");
    EXPECT_TRUE(native.calls().empty());
}
