/*
 * Holds process-wide application state and passes changes on: activity as events, exit to the
 * current loop, idle mode to a handler when one is set.
 */
#include "runtime/core/NativeApplication.h"
#include "runtime/core/EventLoop.h"

namespace rt {

NativeApplication& NativeApplication::instance() {
    static NativeApplication app;
    return app;
}

void NativeApplication::setActive(bool active) {
    if (active == m_active) return;
    m_active = active;
    Event e(active ? ACTIVATE : DEACTIVATE);
    dispatchEvent(e);
}

void NativeApplication::exit(int code) {
    m_exitRequested = true;
    // With no loop alive, the request is only recorded in the flag.
    if (EventLoop::hasCurrent()) EventLoop::current().quit(code);
}

void NativeApplication::setSystemIdleMode(const std::string& mode) {
    m_idleMode = mode;
    if (m_idleHandler) m_idleHandler(mode);
}

std::string NativeApplication::runtimeVersion() const { return "Tandrel-rt 1,0,0,0"; }

void NativeApplication::resetForTests() {
    // Set directly, so no event goes out.
    m_active = true;
    m_exitRequested = false;
    m_idleMode = IDLE_NORMAL;
    m_idleHandler = nullptr;
}

} // namespace rt
