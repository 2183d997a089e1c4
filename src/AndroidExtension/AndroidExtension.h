#pragma once
#include <memory>
#include <optional>
#include <string>
#include "AndroidExtension/Flurry.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/SharedInstance.h"

namespace rt {
class ExtensionContext;
}

// The only way to the maker's device extension. Each operation is one
// synchronous call of a native function by name; native failures are not
// reported. Without a native side (or on the desktop stand-in) the answers
// are false, 0 or null.
class AndroidExtension : public rt::EventDispatcher {
public:
    static constexpr const char* EXTENSION_ID = "com.quilvane.AndroidExtension";
    static constexpr const char* CONTEXT_TYPE = "appliacation";

    // Opens the context, calls "initMe" and builds the Flurry facet.
    static AndroidExtension& instance() { return rt::SharedInstance<AndroidExtension>::get(); }

    bool isHasFocus();
    void startGoogleAnalytics(const std::string& googleId, bool isDebug);
    void trackGAEvent(const std::string& category, const std::string& action, const std::string& label,
                      const std::string& value);
    std::string startAppBooster(const std::string& appBoosterID, bool useFullScreen = false);
    bool appBoosterIsInitialized();
    int appBoosterNumberOfPendingNotifications();
    void showAppBooster();
    void setVolumeLevel(double volumeLevel);
    bool isSchemaPresent(const std::string& urlSchema);
    void initOpenUDID();
    bool isOpenUDIDInitialized();
    // Null while the identifier is not ready.
    std::optional<std::string> getOpenUDIDValue();
    void startMobileAppTracker(const std::string& advertiserId, const std::string& appKey);
    void stopSplashActivity(bool flag = false);

    Flurry& flurry() { return *m_flurry; }

private:
    friend class rt::SharedInstance<AndroidExtension>;
    AndroidExtension();

    std::shared_ptr<rt::ExtensionContext> m_context;
    std::unique_ptr<Flurry> m_flurry;
};
