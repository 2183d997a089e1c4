/*
 * Ties the Flurry session to the app's activation events through one flag, m_sessionOpen. Each
 * path that opens or closes a session checks or sets it, so an event logged while inactive reopens
 * the session and the following activation does not open a second.
 */
#include "controller/FlurryController.h"
#include "AndroidExtension/AndroidExtension.h"
#include "Config.h"
#include "runtime/core/NativeApplication.h"

// The application object would otherwise keep calling handlers of a destroyed controller.
FlurryController::~FlurryController() { rt::NativeApplication::instance().removeListenersOf(this); }

void FlurryController::openSession() {
    m_sessionOpen = true;
    AndroidExtension::instance().flurry().startSession(Config::instance().FLURRY_ID());
}

void FlurryController::flurryStartSession() {
    auto& app = rt::NativeApplication::instance();
    app.addEventListener(rt::NativeApplication::DEACTIVATE, this, &FlurryController::handler_onDeactivate);
    app.addEventListener(rt::NativeApplication::ACTIVATE, this, &FlurryController::handler_onActivate);
    openSession();
    AndroidExtension::instance().flurry().logEvent(START_APP);
}

void FlurryController::flurryLogEvent(const std::string& name) {
    // The session has to be open before the event is logged.
    if (!m_sessionOpen) openSession();
    AndroidExtension::instance().flurry().logEvent(name);
}

void FlurryController::handler_onDeactivate(rt::Event&) {
    if (!m_sessionOpen) return;
    AndroidExtension::instance().flurry().endSession();
    m_sessionOpen = false;
}

void FlurryController::handler_onActivate(rt::Event&) {
    if (!m_sessionOpen) openSession();
}
