#pragma once
#include <string>
#include "runtime/core/EventDispatcher.h"

namespace rt {

// The running application as the device sees it: "activate" and "deactivate"
// when it comes to the front or goes to the background, exit, the idle mode.
class NativeApplication : public EventDispatcher {
public:
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* IDLE_NORMAL = "normal";
    static constexpr const char* IDLE_KEEP_AWAKE = "keepAwake";

    static NativeApplication& instance();

    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Ends the event loop; the process exits with the code.
    void exit(int code = 0);
    bool exitRequested() const { return m_exitRequested; }

    const std::string& systemIdleMode() const { return m_idleMode; }
    void setSystemIdleMode(const std::string& mode);
    std::string runtimeVersion() const;

    // The backend's hook to hold off the screen saver (keepAwake) or allow it.
    void setIdleModeHandler(std::function<void(const std::string&)> fn) { m_idleHandler = std::move(fn); }
    // Back to the state of a fresh start (tests reuse the process).
    void resetForTests();

private:
    NativeApplication() = default;
    bool m_active = true;
    bool m_exitRequested = false;
    std::string m_idleMode = IDLE_NORMAL;
    std::function<void(const std::string&)> m_idleHandler;
};

} // namespace rt
