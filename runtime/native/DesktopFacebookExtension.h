#pragma once
#include "runtime/native/FacebookExtension.h"

namespace rt {

// Facebook on the desktop: an app can no longer post to a person's feed
// from a desktop, so it reports no support; the app offers no Facebook
// login and posts nothing (its share buttons make a keepsake instead).
class DesktopFacebookExtension : public FacebookExtension {
public:
    bool isSupported() const override { return false; }
    void init(const std::string&, const std::string&) override {}
    bool isFacebookAuthenticated() const override { return false; }
    void authenticateWithFacebook(const std::string&) override {}
    void logoutFromFacebook() override {}
    void requestWithGraphPath(const std::string&, const std::map<std::string, std::string>&,
                              const std::string&) override {}
};

} // namespace rt
