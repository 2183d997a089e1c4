#pragma once
#include <string>
#include "enum/MarketsEnum.h"
#include "runtime/core/SharedInstance.h"

// The app's fixed settings and the device facts every screen needs. Keys,
// ids and addresses are deployment settings (DeploymentSettings); the
// application's size is taken once, when the configuration is first used.
class Config {
public:
    // Build settings.
    static constexpr const char* APPLICATION_VERSION = "";
    static constexpr const char* TARGET_MARKET = MarketsEnum::GOOGLE;

    static Config& instance() { return rt::SharedInstance<Config>::get(); }

    // The page text's font size in pixels; 0 until start-up sets it.
    static int FONT_SIZE();
    static void setFONT_SIZE(int size);
    // Base of every request to the maker's web service (ends in "/"), or empty.
    static std::string WEB_SERVICE_URL();
    // Where downloaded banner pictures are kept: the storage folder and "/".
    static std::string BANNER_IMAGE_FOLDER();
    static std::string FACEBOOK_APP_ID();
    // The Flurry key of a market; an unknown market gets the Apple key.
    static std::string flurryKeyFor(const std::string& market);

    std::string APPLICATION_NAME() const { return m_applicationName; }
    // The app's own URL scheme, "qv-Tandrel-full-gp".
    std::string CURRENT_SHEMA() const;
    unsigned baseWidth() const { return 1024; }
    unsigned baseHeight() const { return 640; }
    unsigned applicationWidth() const { return m_applicationWidth; }
    unsigned applicationHeight() const { return m_applicationHeight; }
    bool isRememberFacebookLogin() const { return m_isRememberFacebookLogin; }
    // Setting false logs out of Facebook if a login is in force.
    void setIsRememberFacebookLogin(bool value);
    // The event every tappable control listens for. The input mode is the
    // gesture mode, so taps arrive as "click".
    std::string touchEventType() const;
    std::string FLURRY_ID() const { return flurryKeyFor(TARGET_MARKET); }
    std::string GOOGLE_ANALYTICS() const;
    std::string APPBOOSTER_ID() const;

private:
    friend class rt::SharedInstance<Config>;
    Config();

    std::string m_applicationName = "Tandrel";
    bool m_isRememberFacebookLogin = true;
    bool m_touchPointInputMode = false;
    unsigned m_applicationWidth = 0;
    unsigned m_applicationHeight = 0;
};
