/*
 * Turns a share into a post on the user's feed, or into a keepsake picture where the extension has
 * no support. A share without a login only starts one; the logged-in event then calls the posting
 * method again, which finds the login and sends the request. Results come back as extension
 * events, most of which are just logged, while a response to the request is also counted in the
 * analytics. With the remember flag off, a login is ended at start-up and after each post.
 */
#include "controller/FaceBookController.h"
#include "Config.h"
#include "DeploymentSettings.h"
#include "controller/AndroidExtensionController.h"
#include "controller/FlurryController.h"
#include "controller/KeepsakeController.h"
#include "enum/GoogleAnalyticsEventType.h"
#include "runtime/core/Log.h"
#include "runtime/native/FacebookEvent.h"
#include "runtime/native/FacebookExtension.h"
#include "vo/AchievementVO.h"

namespace {
// Gives null for an event of another type; the handlers then skip their log line instead of
// reading fields that are not there.
const rt::FacebookEvent* facebookEvent(const rt::Event& e) { return dynamic_cast<const rt::FacebookEvent*>(&e); }
} // namespace

void FaceBookController::log(const std::string& line) { rt::Log::instance().debug("facebook: " + line); }

std::string FaceBookController::STORE_PAGE_URL() {
    return DeploymentSettings::instance().get(DeploymentSettings::STORE_PAGE_URL);
}

// The extension is initialised before anything else is asked of it, and the listeners are added
// before the forced logout, so that a logged-out event it causes finds its handler.
void FaceBookController::initFB() {
    auto& fb = rt::FacebookExtension::instance();
    if (!fb.isSupported()) return;
    fb.init(Config::FACEBOOK_APP_ID(), "");
    using E = rt::FacebookEvent;
    fb.addEventListener(E::DIALOG_CANCELED, this, &FaceBookController::handler_onDialogCanceled);
    fb.addEventListener(E::DIALOG_FAILED, this, &FaceBookController::handler_onDialogFailed);
    fb.addEventListener(E::DIALOG_FINISHED, this, &FaceBookController::handler_onDialogFinished);
    fb.addEventListener(E::LOGGED_IN, this, &FaceBookController::handler_onLoggedIn);
    fb.addEventListener(E::LOGGED_OUT, this, &FaceBookController::handler_onLoggedOut);
    fb.addEventListener(E::LOGIN_CANCELED, this, &FaceBookController::handler_onLoginCanceled);
    fb.addEventListener(E::LOGIN_FAILED, this, &FaceBookController::handler_onLoginFailed);
    fb.addEventListener(E::REQUEST_FAILED, this, &FaceBookController::handler_onRequestFailed);
    fb.addEventListener(E::REQUEST_RESPONSE, this, &FaceBookController::handler_onRequestResponse);
    forceLogoutUnlessRemembered();
}

// Called at start-up, to drop a login left from an earlier run, and after each post. It does
// nothing while the remember flag is on.
void FaceBookController::forceLogoutUnlessRemembered() {
    if (Config::instance().isRememberFacebookLogin()) return;
    log("Force logout, because remember facebook checkbox wasn't checked!");
    logoutFacebook();
}

// The "done." line says only that the call returned. Whether the login worked is told by the
// logged-in, canceled or failed event.
void FaceBookController::loginFacebook() {
    auto& fb = rt::FacebookExtension::instance();
    log("Login facebook...");
    if (!fb.isFacebookAuthenticated()) fb.authenticateWithFacebook(PERMISSIONS);
    log("done.");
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

// Has three ways out: a keepsake without support, a login when none is active, or the post itself.
// In the second case nothing is kept for later, because the logged-in handler calls this method
// again.
void FaceBookController::postFeedFacebook() {
    auto& fb = rt::FacebookExtension::instance();
    if (!fb.isSupported()) {
        KeepsakeController::instance().makeKeepsake();
        return;
    }
    if (!checkLoggedInFacebook()) {
        loginFacebook();
        return;
    }
    log("posting fb feed...");
    // The texts are read when the request is made, not when the share button was pressed, so a
    // change to the pending share during the login shows up in the post.
    const auto& post = AchievementVO::instance();
    fb.requestWithGraphPath(FEED_PATH,
                            {{"name", post.messageDescription},
                             {"message", post.messageTitle},
                             {"link", STORE_PAGE_URL()},
                             {"caption", " "},
                             {"picture", post.messageImageURL}},
                            "POST");
    forceLogoutUnlessRemembered();
}

// The unsupported case goes to postFeedFacebook as well, because the keepsake is made there;
// calling loginFacebook instead would leave the user with nothing.
void FaceBookController::share() {
    if (!rt::FacebookExtension::instance().isSupported() || checkLoggedInFacebook())
        postFeedFacebook();
    else
        loginFacebook();
}

void FaceBookController::handler_onDialogCanceled(rt::Event& e) {
    if (auto* fe = facebookEvent(e)) log("Facebook dialog '" + fe->dialogType() + "' canceled.");
}

void FaceBookController::handler_onDialogFailed(rt::Event& e) {
    if (auto* fe = facebookEvent(e)) log("dialog err:" + fe->errorMessage());
}

void FaceBookController::handler_onDialogFinished(rt::Event& e) {
    if (auto* fe = facebookEvent(e)) log("Facebook dialog '" + fe->dialogType() + "' finished.");
}

// This is the second half of a share that had to log in first. Without this call such a share
// would stop after the login.
void FaceBookController::handler_onLoggedIn(rt::Event&) {
    log("Logged in to facebook!");
    postFeedFacebook();
}

void FaceBookController::handler_onLoggedOut(rt::Event&) { log("Logged out of facebook."); }

void FaceBookController::handler_onLoginCanceled(rt::Event&) { log("Canceled facebook login."); }

void FaceBookController::handler_onLoginFailed(rt::Event&) {}

void FaceBookController::handler_onRequestFailed(rt::Event& e) {
    if (auto* fe = facebookEvent(e)) log("Facebook '" + fe->graphPath() + "' failed:" + fe->errorMessage());
}

// The post is counted here and not where the request is made, so a request that fails adds nothing
// to the figures.
void FaceBookController::handler_onRequestResponse(rt::Event&) {
    log("Facebook FB_REQUEST_RESPONSE");
    FlurryController::instance().flurryLogEvent("Post on facebook");
    AndroidExtensionController::instance().trackGAEvent(GoogleAnalyticsEventType::NAVIGATION, "Facebook posted");
}
