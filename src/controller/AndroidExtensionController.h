#pragma once
#include <string>
#include "runtime/core/SharedInstance.h"

class AndroidExtension;

// Google Analytics events, the app-booster service, the installed-app test
// and the lock state, all through the device extension.
class AndroidExtensionController {
public:
    static AndroidExtensionController& instance() { return rt::SharedInstance<AndroidExtensionController>::get(); }

    // True while the app lacks focus (the device is locked).
    bool isLocked() const;
    // Starts Google Analytics and sends category "App", label "Startup", action "Event".
    void startGoogleAnalyticSession(const std::string& propertyId, bool isDebug = false);
    // Reaches the device as category, action, label, value (in decimal).
    void trackGAEvent(const std::string& category, const std::string& label, const std::string& action = "Click",
                      int value = 1);
    void initAppbooster(const std::string& id);
    void showAppbooster();
    bool appBoosterIsInitialized();
    int appBoosterNumberOfPendingNotifications();
    // scheme without "://".
    bool isSchemaPresent(const std::string& scheme);

private:
    friend class rt::SharedInstance<AndroidExtensionController>;
    AndroidExtensionController();
    AndroidExtension* m_extension;
};
