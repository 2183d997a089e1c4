#pragma once
#include <map>
#include <memory>
#include <string>
#include "runtime/core/EventDispatcher.h"

namespace rt {

// The Facebook native extension as the app uses it. The installed one
// serves the process; without one, the desktop stand-in answers. Outcomes
// arrive later as FacebookEvents dispatched by the extension, on the event
// thread, in the order it sends them.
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
    // A graph request ("/me/feed", "POST", its parameters); the outcome
    // arrives later as a request-response or request-failed event.
    virtual void requestWithGraphPath(const std::string& path, const std::map<std::string, std::string>& parameters,
                                      const std::string& method) = 0;

    static FacebookExtension& instance();
    // Null goes back to the desktop stand-in.
    static void install(std::unique_ptr<FacebookExtension> extension);
};

} // namespace rt
