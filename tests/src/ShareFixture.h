#pragma once
#include <string>
#include <vector>
#include "AndroidExtension/FlurryNativeMethods.h"
#include "HomeScreensFixture.h"
#include "Mosberin.h"
#include "component/book/Book.h"
#include "controller/AchievementController.h"
#include "controller/KeepsakeController.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "controls/FacebookScreen.h"
#include "enum/ViewEnum.h"
#include "popup/ParentalGate.h"
#include "runtime/native/ScriptedFacebookExtension.h"
#include "vo/AchievementVO.h"

// The app with the share screen, the last page and the parental gate, and
// helpers to reach them; keepsakes go to a folder in the storage folder.
class ShareFixture : public HomeScreensFixture {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        ParentalGate::seed(6);
    }
    void startApp() {
        HomeScreensFixture::startApp();
        KeepsakeController::instance().setFolder((storage / "Pictures").string());
        native.clear(); // the start's analytics
    }
    // The scripted Facebook extension, installed before the app starts.
    rt::ScriptedFacebookExtension& scriptedFacebook(bool authenticated = false) {
        auto fake = std::make_unique<rt::ScriptedFacebookExtension>();
        fake->authenticated = authenticated;
        auto* raw = fake.get();
        rt::FacebookExtension::install(std::move(fake));
        return *raw;
    }
    FacebookScreen& shareScreen() { return *app->facebookScreen(); }
    void showLastPage(const std::string& mode) {
        PlayModeController::instance().setPlayMode(mode);
        Book::instance().setCurrentPageIndex(10);
        ViewController::instance().setView(ViewEnum::LAST);
        backend->advanceMs(500);
    }
    void leaveLastPage() {
        ViewController::instance().setView(ViewEnum::COVER);
        backend->advanceMs(500);
    }
    static std::string pending() {
        const auto& p = AchievementVO::instance();
        return p.messageTitle + " | " + p.messageDescription + " | " + p.messageImageURL;
    }
};
