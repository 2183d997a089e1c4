#pragma once
#include <memory>
#include <string>
#include "runtime/core/EventDispatcher.h"

namespace rt {

// The Facebook native extension as the app uses it. The installed one
// serves the process; without one, the desktop stand-in answers.
class FacebookExtension : public EventDispatcher {
public:
    ~FacebookExtension() override = default;

    // Whether Facebook sharing is available on this device.
    virtual bool isSupported() const = 0;
    virtual void init(const std::string& appId, const std::string& urlSchemeSuffix) = 0;
    virtual bool isFacebookAuthenticated() const = 0;
    // The outcome arrives later as an event.
    virtual void authenticateWithFacebook(const std::string& permissions) = 0;
    virtual void logoutFromFacebook() = 0;

    static FacebookExtension& instance();
    // Null goes back to the desktop stand-in.
    static void install(std::unique_ptr<FacebookExtension> extension);
};

} // namespace rt
