#pragma once
#include <string>
#include "runtime/core/Event.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"

// Facebook login and posting of the pending share (AchievementVO) to the
// parent's own feed. It keeps no login state of its own: it asks the
// extension each time. Every login that succeeds posts the texts pending
// at that moment; with the remember flag off a login lasts one post.
//
// Where the extension reports no support (the desktop, where an app can no
// longer post to a person's feed), nothing is logged in or posted: a share
// makes a keepsake picture of the pending share instead (KeepsakeController).
class FaceBookController : public rt::Receiver {
public:
    static constexpr const char* PERMISSIONS = "share_item, publish_actions";
    static constexpr const char* FEED_PATH = "/me/feed";

    static FaceBookController& instance() { return rt::SharedInstance<FaceBookController>::get(); }

    // Prepares the extension; on a device without Facebook it stops at once.
    void initFB();
    // Starts a login if none is active.
    void loginFacebook();
    // Ends the login if one is active.
    void logoutFacebook();
    bool checkLoggedInFacebook();
    // Posts the pending share, logging in first when needed.
    void postFeedFacebook();
    // The share screen's button: posts when logged in, else logs in (the
    // post follows the login); the keepsake where Facebook is unavailable.
    void share();

    // The link of every post (a deployment setting).
    static std::string STORE_PAGE_URL();

private:
    friend class rt::SharedInstance<FaceBookController>;
    FaceBookController() = default;
    void log(const std::string& line);
    void forceLogoutUnlessRemembered();
    void handler_onDialogCanceled(rt::Event& e);
    void handler_onDialogFailed(rt::Event& e);
    void handler_onDialogFinished(rt::Event& e);
    void handler_onLoggedIn(rt::Event& e);
    void handler_onLoggedOut(rt::Event& e);
    void handler_onLoginCanceled(rt::Event& e);
    void handler_onLoginFailed(rt::Event& e);
    void handler_onRequestFailed(rt::Event& e);
    void handler_onRequestResponse(rt::Event& e);
};
