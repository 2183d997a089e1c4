#pragma once
#include <functional>
#include <optional>
#include <string>
#include "runtime/native/NativeSide.h"

namespace rt {

// The device extension's native side on the desktop. Nothing leaves the
// machine: analytics calls become lines of a local log in the storage
// folder ("analytics.log": UTC time, the service, the event's fields,
// separated by tabs); focus follows the window; the device identifier is a
// random id made once and kept in the storage folder ("device-id"); a URL
// scheme counts as installed when the desktop has a handler for it; the
// app-booster service is absent (not initialised, 0 notifications); the
// volume is the mixer's master volume; closing the splash calls a hook.
class DesktopDeviceExtension : public NativeSide {
public:
    static constexpr const char* LOG_FILE = "analytics.log";
    // Beyond this the log moves to "analytics.log.1" (one old copy kept).
    static constexpr std::uintmax_t LOG_ROTATE_BYTES = 1 << 20;
    static constexpr const char* DEVICE_ID_FILE = "device-id";

    struct Hooks {
        // Removes the app's own splash picture.
        std::function<void()> closeSplash;
        // Whether the desktop has a handler for a scheme (no "://"); the
        // default asks xdg-mime.
        std::function<bool(const std::string& scheme)> schemeHandlerPresent;
    };

    explicit DesktopDeviceExtension(Hooks hooks = {});

    NativeValue call(const std::string& function, const NativeArguments& args) override;

    // The default scheme test: `xdg-mime query default x-scheme-handler/S`,
    // started directly (no shell) and only for a well-formed scheme.
    static bool xdgHandlerPresent(const std::string& scheme);
    static bool isWellFormedScheme(const std::string& scheme);

private:
    void appendLog(std::initializer_list<std::string> fields);
    std::string loadOrMakeDeviceId();

    Hooks m_hooks;
    std::optional<std::string> m_deviceId;
};

} // namespace rt
