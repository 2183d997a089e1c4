// Every control of the cover, the page view and the last page lies wholly on
// the screen and takes the tap at its centre, at every screen shape.
#include <gtest/gtest.h>
#include "HomeScreensFixture.h"
#include "component/book/Book.h"
#include "component/book/MainPage.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/BookPlayMode.h"
#include "enum/ViewEnum.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/display/Stage.h"
#include "views/LastPageView.h"

class ControlsOnScreenTest : public HomeScreensFixture {
protected:
    // Fails for each named control that is hidden, runs off the stage or,
    // when it takes taps, lies under another object that would take its tap.
    void expectOnScreen(const std::vector<std::string>& names, int w, int h) {
        rt::Stage& stage = backend->stage();
        for (const auto& name : names) {
            SCOPED_TRACE(name);
            auto control = rt::DisplayTreeWriter::topMostVisible(stage, name);
            ASSERT_TRUE(control) << "shown";
            const rt::Bounds b = control->boundsIn(&stage);
            EXPECT_GT(b.width, 0);
            EXPECT_GT(b.height, 0);
            EXPECT_GE(b.x, 0);
            EXPECT_GE(b.y, 0);
            EXPECT_LE(b.x + b.width, w);
            EXPECT_LE(b.y + b.height, h);
            if (!control->mouseEnabled()) continue; // a picture, not a control
            auto hit = stage.objectUnder({b.x + b.width / 2, b.y + b.height / 2}, 0);
            bool inside = false;
            for (const rt::DisplayObject* o = hit.get(); o && !inside; o = o->parent()) inside = o == control.get();
            EXPECT_TRUE(inside) << "the tap at its centre reaches it";
        }
    }
};

TEST_F(ControlsOnScreenTest, CoverPageViewAndLastPageAtEveryScreenShape) {
    native.answer("appBoosterIsInitialized", true); // a device with the app booster, whose bell shows
    std::vector<std::string> menu;
    for (const auto& c : MainPage::MENU_LAYOUT) menu.push_back(c.name);
    for (auto [w, h] : {std::pair{1024, 768}, {1280, 800}, {1280, 720}, {1280, 1024}, {1920, 1080}, {2560, 1600}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        startApp(w, h);
        backend->advanceMs(500);
        expectOnScreen(menu, w, h);
        PlayModeController::instance().setPlayMode(BookPlayMode::READ_MYSELF);
        ViewController::instance().setView(ViewEnum::PAGE);
        backend->advanceMs(1600); // the switch and the loading screen's fade
        expectOnScreen({"btnHome", "btnPrev", "btnNext", "playSoundBtn"}, w, h);
        // Reached in "Read myself", the last page would be covered by the share screen.
        PlayModeController::instance().setPlayMode(BookPlayMode::AUTOPLAY);
        Book::instance().setCurrentPageIndex(10);
        ViewController::instance().setView(ViewEnum::LAST);
        backend->advanceMs(500);
        std::vector<std::string> last;
        for (const auto& c : ViewController::instance().lastPageView()->controls()->children()) last.push_back(c->name());
        expectOnScreen(last, w, h);
        rt::SharedInstances::resetAll();
        app.reset();
    }
}
