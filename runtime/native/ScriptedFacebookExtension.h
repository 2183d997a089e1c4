#pragma once
#include <map>
#include <string>
#include <vector>
#include "runtime/native/FacebookEvent.h"
#include "runtime/native/FacebookExtension.h"

namespace rt {

// A fake Facebook extension for tests: records every call in order, and
// raises the events a real extension would when the test says how a login
// or a request ended. Support and the login state are set by the test; a
// logout ends the login and reports it at once.
class ScriptedFacebookExtension : public FacebookExtension {
public:
    struct Request {
        std::string path, method;
        std::map<std::string, std::string> parameters;
    };

    bool supported = true;
    bool authenticated = false;
    bool loginPending = false;
    std::vector<std::string> calls;
    std::vector<Request> requests;

    bool isSupported() const override { return supported; }
    void init(const std::string& appId, const std::string& suffix) override {
        calls.push_back("init(" + appId + ", " + suffix + ")");
    }
    bool isFacebookAuthenticated() const override { return authenticated; }
    void authenticateWithFacebook(const std::string& permissions) override {
        calls.push_back("authenticate(" + permissions + ")");
        loginPending = true;
    }
    void logoutFromFacebook() override {
        calls.push_back("logout");
        authenticated = false;
        raise(FacebookEvent::LOGGED_OUT);
    }
    void requestWithGraphPath(const std::string& path, const std::map<std::string, std::string>& parameters,
                              const std::string& method) override {
        calls.push_back("request(" + path + " " + method + ")");
        requests.push_back({path, method, parameters});
    }

    // The pending login ends: LOGGED_IN (then authenticated), LOGIN_CANCELED or LOGIN_FAILED.
    void endLogin(const std::string& outcome) {
        loginPending = false;
        if (outcome == FacebookEvent::LOGGED_IN) authenticated = true;
        raise(outcome);
    }
    // The last request is answered, or fails with a message.
    void answerRequest() { raise(FacebookEvent::REQUEST_RESPONSE); }
    void failRequest(const std::string& message) {
        FacebookEvent e(FacebookEvent::REQUEST_FAILED, {}, requests.empty() ? "" : requests.back().path, message);
        dispatchEvent(e);
    }
    void raise(const std::string& kind) {
        FacebookEvent e(kind);
        dispatchEvent(e);
    }
};

} // namespace rt
