/*
 * Prepares the Facebook extension at start-up and ends a login the user did not ask to keep. The
 * extension itself holds the login state, so each method asks it afresh.
 */
#include "controller/FaceBookController.h"
#include "Config.h"
#include "runtime/core/Log.h"
#include "runtime/native/FacebookExtension.h"

void FaceBookController::log(const char* line) { rt::Log::instance().debug(std::string("facebook: ") + line); }

void FaceBookController::initFB() {
    auto& fb = rt::FacebookExtension::instance();
    if (!fb.isSupported()) return;
    fb.init(Config::FACEBOOK_APP_ID(), "");
    // Comes after init(), since logoutFacebook() asks the extension whether a login is active and
    // does nothing if none is.
    if (!Config::instance().isRememberFacebookLogin()) {
        log("Force logout, because remember facebook checkbox wasn't checked!");
        logoutFacebook();
    }
}

void FaceBookController::logoutFacebook() {
    auto& fb = rt::FacebookExtension::instance();
    if (!fb.isFacebookAuthenticated()) return;
    log("logout fb.");
    fb.logoutFromFacebook();
    log("done logout.");
}

bool FaceBookController::checkLoggedInFacebook() {
    if (!rt::FacebookExtension::instance().isFacebookAuthenticated()) {
        log("Not logged in!");
        return false;
    }
    return true;
}
