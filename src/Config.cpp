/*
 * Answers questions about the app's settings from three sources: constants, DeploymentSettings and
 * the running application. Deployment values are looked up at each call, so a later change there
 * shows at once, whereas the application's size is copied in the constructor and not refreshed.
 * Turning off the remembered Facebook login also acts on FaceBookController.
 */
#include "Config.h"
#include "DeploymentSettings.h"
#include "Mosberin.h"
#include "controller/FaceBookController.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/io/AppFolders.h"

namespace {
int g_fontSize = 0;
} // namespace

int Config::FONT_SIZE() { return g_fontSize; }
void Config::setFONT_SIZE(int size) { g_fontSize = size; }

std::string Config::WEB_SERVICE_URL() { return DeploymentSettings::instance().get(DeploymentSettings::WEB_SERVICE_URL); }

std::string Config::BANNER_IMAGE_FOLDER() { return rt::AppFolders::instance().storageFolder().string() + "/"; }

std::string Config::FACEBOOK_APP_ID() { return DeploymentSettings::instance().get(DeploymentSettings::FACEBOOK_APP_ID); }

std::string Config::flurryKeyFor(const std::string& market) {
    const char* key = DeploymentSettings::FLURRY_KEY_APPLE;
    // The starting value is the fallback: a market that matches none of the tests below keeps it.
    if (market == MarketsEnum::AMAZON) key = DeploymentSettings::FLURRY_KEY_AMAZON;
    else if (market == MarketsEnum::GOOGLE) key = DeploymentSettings::FLURRY_KEY_GOOGLE;
    else if (market == MarketsEnum::NOOK) key = DeploymentSettings::FLURRY_KEY_NOOK;
    else if (market == MarketsEnum::SAMSUNG) key = DeploymentSettings::FLURRY_KEY_SAMSUNG;
    return DeploymentSettings::instance().get(key);
}

Config::Config() {
    // The runtime offers taps as clicks only: the gesture input mode.
    m_touchPointInputMode = false;
    // Without an application object both sizes stay 0, so it should exist before the first
    // instance() call.
    if (Mosberin* app = Mosberin::topLevelApplication()) {
        // Negative sizes are raised to 0 first, because converting a negative double to unsigned
        // is undefined; fractions are cut, so 639.5 gives 639.
        m_applicationHeight = static_cast<unsigned>(std::max(0.0, app->applicationHeight()));
        m_applicationWidth = static_cast<unsigned>(std::max(0.0, app->applicationWidth()));
    }
}

std::string Config::CURRENT_SHEMA() const { return "qv-" + APPLICATION_NAME() + "-full-" + TARGET_MARKET; }

void Config::setIsRememberFacebookLogin(bool value) {
    m_isRememberFacebookLogin = value;
    // Only false has a side effect; true merely stores the flag and starts no login.
    if (!value) FaceBookController::instance().logoutFacebook();
}

std::string Config::touchEventType() const { return m_touchPointInputMode ? "touchTap" : rt::MouseEvent::CLICK; }

std::string Config::GOOGLE_ANALYTICS() const {
    return DeploymentSettings::instance().get(DeploymentSettings::GOOGLE_ANALYTICS);
}

std::string Config::APPBOOSTER_ID() const { return DeploymentSettings::instance().get(DeploymentSettings::APPBOOSTER_ID); }
