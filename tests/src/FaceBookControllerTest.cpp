/*
 * Follows a share from the app to a scripted Facebook extension, which records calls and requests
 * and lets a test decide how a login or request ends. A share made while logged in posts at once;
 * otherwise it asks for a login, and the post goes out when the login event arrives. The texts
 * wait in shared pending state between these two steps, so a canceled login keeps them and the
 * share screen's skip button empties them. Analytics events are expected after a request is
 * answered, not when it is sent. The script and the settings are prepared before startApp, because
 * the app reacts to both at its start.
 */
#include <gtest/gtest.h>
#include "ShareFixture.h"
#include "controller/FaceBookController.h"
#include "enum/BookPlayMode.h"
#include "runtime/native/FacebookEvent.h"

class FaceBookControllerTest : public ShareFixture {
protected:
    // Shares by way of an award: the gold puzzle with the value 6 becomes "6-piece" in the post's
    // name and puzzleGold in its picture link.
    void shareAward() { AchievementController::instance().checkAchievement("Puzzles", {{"puzzleGold", "6"}}); }
    // The requests' parameters, "name|message|link|caption|picture" each.
    static std::vector<std::string> posts(const rt::ScriptedFacebookExtension& fb) {
        std::vector<std::string> out;
        for (const auto& r : fb.requests) {
            EXPECT_EQ(r.path + " " + r.method, "/me/feed POST");
            // The parameters are copied because operator[] inserts absent keys and so needs a map
            // it may change. A parameter that was not sent then reads as an empty text.
            auto p = r.parameters;
            out.push_back(p["name"] + "|" + p["message"] + "|" + p["link"] + "|" + p["caption"] + "|" + p["picture"]);
        }
        return out;
    }
    // The five parts in the order posts() joins them. The caption is a single space, hence the "|
    // |" before the picture.
    static constexpr const char* PUZZLE_POST =
        "My child has just done a 6-piece digital puzzle!|My child is getting smarter every day!|"
        "https://store.example/tandrel| |https://images.example/store_img/Tandrel?img_id=puzzleGold";
    void SetUp() override {
        ShareFixture::SetUp();
        std::string error;
        // The store page must be set before a share, since the expected link is taken from this
        // setting.
        ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::STORE_PAGE_URL, "https://store.example/tandrel", error));
    }
};

TEST_F(FaceBookControllerTest, ALoginAskedForByAShareEndsInExactlyOnePostAndStays) {
    auto& fb = scriptedFacebook();
    startApp();
    EXPECT_EQ(fb.calls, std::vector<std::string>{"init(100000000000000, )"});
    // The start's calls are dropped, so that the next expectation sees just what the share causes.
    fb.calls.clear();
    shareAward();
    EXPECT_EQ(fb.calls, std::vector<std::string>{"authenticate(share_item, publish_actions)"});
    EXPECT_TRUE(fb.requests.empty());
    fb.endLogin(rt::FacebookEvent::LOGGED_IN);
    EXPECT_EQ(posts(fb), std::vector<std::string>{PUZZLE_POST});
    EXPECT_TRUE(fb.authenticated) << "remembered: the login stays";
    // The answer to the request, not its sending, is what makes the two analytics events due.
    fb.answerRequest();
    EXPECT_EQ(flurryEvents(), std::vector<std::string>{"Post on facebook"});
    EXPECT_EQ(gaEvents(), std::vector<std::string>{"Navigation/Facebook posted"});
}

TEST_F(FaceBookControllerTest, AForgottenLoginLastsOnePost) {
    // The argument starts the script in the logged-in state, which gives the start something to
    // log out of.
    auto& fb = scriptedFacebook(true);
    writeSettings("<Settings><RememberFaceBookLogin>false</RememberFaceBookLogin></Settings>");
    startApp();
    EXPECT_FALSE(fb.authenticated) << "logged out at start";
    fb.authenticated = true; // logged in again meanwhile
    fb.calls.clear();
    shareAward();
    // The order matters: the post needs the login, so the logout follows the request.
    EXPECT_EQ(fb.calls, (std::vector<std::string>{"request(/me/feed POST)", "logout"}));
    fb.calls.clear();
    shareAward();
    EXPECT_EQ(fb.calls, std::vector<std::string>{"authenticate(share_item, publish_actions)"}) << "the next share logs in again";
    fb.endLogin(rt::FacebookEvent::LOGGED_IN);
    EXPECT_EQ(fb.calls.back(), "logout");
    // One request came from the share made while logged in, the other from the share that had to
    // log in first.
    EXPECT_EQ(fb.requests.size(), 2u);
}

TEST_F(FaceBookControllerTest, FailedOrCanceledLoginsAndRequestsPostAndCountNothing) {
    auto& fb = scriptedFacebook();
    startApp();
    for (const char* outcome : {rt::FacebookEvent::LOGIN_CANCELED, rt::FacebookEvent::LOGIN_FAILED}) {
        shareAward();
        fb.endLogin(outcome);
        EXPECT_TRUE(fb.requests.empty()) << outcome;
    }
    EXPECT_NE(pending().find("6-piece"), std::string::npos) << "the texts wait for the next share";
    fb.authenticated = true;
    shareAward();
    // This time the login holds and the request itself fails, so a post was tried but must not be
    // counted.
    fb.failRequest("network down");
    fb.raise(rt::FacebookEvent::DIALOG_FINISHED);
    EXPECT_TRUE(flurryEvents().empty());
    EXPECT_TRUE(gaEvents().empty());
}

TEST_F(FaceBookControllerTest, TheShareScreenPostsOnEachShareAndItsSkipEmptiesAPendingLogin) {
    auto& fb = scriptedFacebook(true);
    startApp();
    showLastPage(BookPlayMode::READ_MYSELF);
    ASSERT_TRUE(shareScreen().visible());
    // The screen is laid out now, because the taps are aimed at the buttons' positions.
    app->validateNow();
    tapThroughGate(*shareScreen().shareFacebookBtn());
    tapThroughGate(*shareScreen().shareFacebookBtn());
    ASSERT_EQ(fb.requests.size(), 2u) << "two shares, two posts";
    EXPECT_EQ(posts(fb)[1], "My child has just read the story Bramblewick all alone!|Children grow so fast!|"
                            "https://store.example/tandrel| |https://images.example/store_img/Tandrel");
    EXPECT_TRUE(shareScreen().visible()) << "sharing leaves the screen up";

    fb.authenticated = false;
    tapOn(*shareScreen().shareFacebookBtn());
    ASSERT_TRUE(ParentalGate::shown());
    ParentalGate::shown()->close();
    EXPECT_EQ(fb.requests.size(), 2u) << "nothing passes a closed gate";
    tapThroughGate(*shareScreen().shareFacebookBtn());
    EXPECT_TRUE(fb.loginPending);
    // Skipping empties the texts but leaves the login pending, so its later success still sends a
    // third request.
    tapOn(*shareScreen().skipFacebookBtn());
    EXPECT_FALSE(shareScreen().visible());
    EXPECT_EQ(pending(), " |  | ");
    fb.endLogin(rt::FacebookEvent::LOGGED_IN);
    ASSERT_EQ(fb.requests.size(), 3u);
    // The link survives because it comes from the settings, and the caption is still its single
    // space; name, message and picture are empty.
    EXPECT_EQ(posts(fb)[2], "||https://store.example/tandrel| |") << "the login's post carries the emptied texts";
}

TEST_F(FaceBookControllerTest, WithoutFacebookNoEventIsHeardAndNothingLogsIn) {
    auto& fb = scriptedFacebook();
    // Support is switched off before the start, where the app decides whether to initialise
    // Facebook and listen to it.
    fb.supported = false;
    writeSettings("<Settings><RememberFaceBookLogin>false</RememberFaceBookLogin></Settings>");
    startApp();
    EXPECT_TRUE(fb.calls.empty()) << "no init and no forced logout";
    fb.raise(rt::FacebookEvent::LOGGED_IN);
    fb.answerRequest();
    EXPECT_TRUE(fb.requests.empty());
    EXPECT_TRUE(flurryEvents().empty());
}
