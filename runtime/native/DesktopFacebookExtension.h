#pragma once
#include "runtime/native/FacebookExtension.h"

namespace rt {

// Facebook on the desktop, for now: it reports no support, so the app
// offers no Facebook login and posts nothing.
class DesktopFacebookExtension : public FacebookExtension {
public:
    bool isSupported() const override { return false; }
    void init(const std::string&, const std::string&) override {}
    bool isFacebookAuthenticated() const override { return false; }
    void authenticateWithFacebook(const std::string&) override {}
    void logoutFromFacebook() override {}
};

} // namespace rt
