#pragma once
#include <string>
#include <vector>
#include "runtime/native/FacebookExtension.h"

namespace rt {

// A fake Facebook extension for tests: records every call in order; support
// and the login state are set by the test.
class ScriptedFacebookExtension : public FacebookExtension {
public:
    bool supported = true;
    bool authenticated = false;
    std::vector<std::string> calls;

    bool isSupported() const override { return supported; }
    void init(const std::string& appId, const std::string& suffix) override {
        calls.push_back("init(" + appId + ", " + suffix + ")");
    }
    bool isFacebookAuthenticated() const override { return authenticated; }
    void authenticateWithFacebook(const std::string& permissions) override {
        calls.push_back("authenticate(" + permissions + ")");
    }
    void logoutFromFacebook() override {
        calls.push_back("logout");
        authenticated = false;
    }
};

} // namespace rt
