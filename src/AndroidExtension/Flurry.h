#pragma once
#include <memory>
#include <string>

namespace rt {
class ExtensionContext;
}

// Flurry reporting through the device extension's context. Events are
// logged by name only.
class Flurry {
public:
    explicit Flurry(std::shared_ptr<rt::ExtensionContext> context);

    void startSession(const std::string& id, bool debug = false);
    void endSession();
    void logEvent(const std::string& eventName);

private:
    std::shared_ptr<rt::ExtensionContext> m_context;
};
