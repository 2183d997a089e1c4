/*
 * Passes analytics, app-booster and device queries on to the one AndroidExtension instance, whose
 * pointer is taken at construction and not owned. Little happens on the way: arguments are
 * reordered, numbers turned into text and schemes completed.
 */
#include "controller/AndroidExtensionController.h"
#include "AndroidExtension/AndroidExtension.h"
#include "enum/GoogleAnalyticsEventType.h"

AndroidExtensionController::AndroidExtensionController() : m_extension(&AndroidExtension::instance()) {}

bool AndroidExtensionController::isLocked() const { return !m_extension->isHasFocus(); }

void AndroidExtensionController::startGoogleAnalyticSession(const std::string& propertyId, bool isDebug) {
    m_extension->startGoogleAnalytics(propertyId, isDebug);
    // Sent after the start call, because the event belongs to the session just started. The device
    // gets the category, then "Event", "Startup" and "1".
    trackGAEvent(GoogleAnalyticsEventType::APPLICATION, "Startup", "Event");
}

void AndroidExtensionController::trackGAEvent(const std::string& category, const std::string& label,
                                              const std::string& action, int value) {
    // Label and action swap places here: callers give the label first, the extension takes the
    // action first.
    m_extension->trackGAEvent(category, action, label, std::to_string(value));
}

void AndroidExtensionController::initAppbooster(const std::string& id) { m_extension->startAppBooster(id, false); }

void AndroidExtensionController::showAppbooster() { m_extension->showAppBooster(); }

bool AndroidExtensionController::appBoosterIsInitialized() { return m_extension->appBoosterIsInitialized(); }

int AndroidExtensionController::appBoosterNumberOfPendingNotifications() {
    return m_extension->appBoosterNumberOfPendingNotifications();
}

bool AndroidExtensionController::isSchemaPresent(const std::string& scheme) {
    return m_extension->isSchemaPresent(scheme + "://");
}
