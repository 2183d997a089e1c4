/*
 * Turns typed C++ calls into native calls by name on one extension context and converts the
 * answers back to bool, int or text. The constructor opens the context and shares it with the
 * Flurry object, so both talk to the same native side. No answers are cached here: each query asks
 * the native side again.
 */
#include "AndroidExtension/AndroidExtension.h"
#include "runtime/native/ExtensionContext.h"

AndroidExtension::AndroidExtension()
    : m_context(rt::ExtensionContext::createExtensionContext(EXTENSION_ID, CONTEXT_TYPE)) {
    // Runs before any other native call on this context, including those made through Flurry.
    m_context->call("initMe");
    m_flurry = std::make_unique<Flurry>(m_context);
}

bool AndroidExtension::isHasFocus() { return m_context->call("isHasFocus").toBool(); }

void AndroidExtension::startGoogleAnalytics(const std::string& googleId, bool isDebug) {
    m_context->call("startGoogleAnalytics", {googleId, isDebug});
}

void AndroidExtension::trackGAEvent(const std::string& category, const std::string& action,
                                    const std::string& label, const std::string& value) {
    // Arguments go over as a plain list without names, so their order must match what the native
    // function expects.
    m_context->call("trackGAEvent", {category, action, label, value});
}

std::string AndroidExtension::startAppBooster(const std::string& appBoosterID, bool useFullScreen) {
    return m_context->call("startAppBooster", {appBoosterID, useFullScreen}).toText();
}

bool AndroidExtension::appBoosterIsInitialized() { return m_context->call("appBoosterIsInitialized").toBool(); }

int AndroidExtension::appBoosterNumberOfPendingNotifications() {
    return static_cast<int>(m_context->call("appBoosterNumberOfPendingNotifications").toInt());
}

void AndroidExtension::showAppBooster() { m_context->call("showAppBooster"); }

void AndroidExtension::setVolumeLevel(double volumeLevel) { m_context->call("setVolumeLevel", {volumeLevel}); }

bool AndroidExtension::isSchemaPresent(const std::string& urlSchema) {
    return m_context->call("isSchemaPresent", {urlSchema}).toBool();
}

void AndroidExtension::initOpenUDID() { m_context->call("initOpenUDID"); }

bool AndroidExtension::isOpenUDIDInitialized() { return m_context->call("isOpenUDIDInitialized").toBool(); }

std::optional<std::string> AndroidExtension::getOpenUDIDValue() {
    auto v = m_context->call("getOpenUDID");
    // An answer that is not text becomes nullopt, which keeps "no identifier yet" apart from an
    // empty text.
    if (!v.isText()) return std::nullopt;
    return v.toText();
}

void AndroidExtension::startMobileAppTracker(const std::string& advertiserId, const std::string& appKey) {
    m_context->call("startMobileAppTracker", {advertiserId, appKey});
}

void AndroidExtension::stopSplashActivity(bool flag) { m_context->call("stopSplashActivity", {flag}); }
