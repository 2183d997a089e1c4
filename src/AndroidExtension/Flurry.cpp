/*
 * Forwards session and event reports to the native functions named in FlurryNativeMethods, over a
 * context it co-owns with its creator; it keeps no session state itself.
 */
#include "AndroidExtension/Flurry.h"
#include "AndroidExtension/FlurryNativeMethods.h"
#include "runtime/native/ExtensionContext.h"

Flurry::Flurry(std::shared_ptr<rt::ExtensionContext> context) : m_context(std::move(context)) {}

void Flurry::startSession(const std::string& id, bool debug) {
    m_context->call(FlurryNativeMethods::START_SESSION, {id, debug});
}

void Flurry::endSession() { m_context->call(FlurryNativeMethods::END_SESSION); }

void Flurry::logEvent(const std::string& eventName) { m_context->call(FlurryNativeMethods::LOG_EVENT, {eventName}); }
