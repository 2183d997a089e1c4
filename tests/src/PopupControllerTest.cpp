/*
 * Opens two popups over the cover and closes the upper one by tapping its button, which must leave
 * the lower one open. The cover has to be up first, as showPopup() returns nothing until then.
 */
#include <gtest/gtest.h>
#include "HomeScreensFixture.h"
#include "controller/PopupController.h"
#include "controller/SoundEffectController.h"
#include "runtime/media/Sound.h"
#include "controller/ViewController.h"
#include "interfaces/IPopup.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/Rect.h"
#include "views/MainHomeView.h"

namespace {
// A full-size popup with a close button in its corner.
class TestPopup : public rt::Group, public IPopup {
public:
    // The button gets a size so that the tap has an area to hit.
    TestPopup() : m_close(std::make_shared<rt::Rect>()) {
        m_close->setWidth(60);
        m_close->setHeight(60);
        addChild(m_close);
    }
    // The popup has no closing code of its own; it only hands out the button, and the closing is
    // done from outside.
    rt::DisplayObjectPtr closeButton() const override { return m_close; }

private:
    std::shared_ptr<rt::Rect> m_close;
};
} // namespace

class PopupControllerTest : public HomeScreensFixture {};

TEST_F(PopupControllerTest, PopupsOpenOverTheCoverAtItsSizeAndCloseTheLastOpened) {
    EXPECT_FALSE(PopupController::instance().showPopup<TestPopup>()) << "refused before the cover is there";
    startApp(1024, 768);
    backend->advanceMs(500);
    auto first = PopupController::instance().showPopup<TestPopup>();
    auto second = PopupController::instance().showPopup<TestPopup>();
    ASSERT_TRUE(first && second);
    backend->advanceMs(100);
    auto& popups = rt::PopUpManager::instance();
    EXPECT_TRUE(popups.isPopUp(first.get()) && popups.isPopUp(second.get()));
    EXPECT_EQ(placeOf(*second), "0,0 1024x768") << "the cover's size";
    tapOn(*second->closeButton());
    // Lets the closing run to its end before the popup manager is asked.
    backend->advanceMs(500);
    EXPECT_FALSE(popups.isPopUp(second.get()));
    // Fatal, because the next check reads the sound's address through this pointer.
    ASSERT_TRUE(SoundEffectController::instance().slot().sound());
    EXPECT_EQ(SoundEffectController::instance().slot().sound()->url(), "assets/sound/activity/click.mp3")
        << "the close button clicks";
    EXPECT_TRUE(popups.isPopUp(first.get()));
}
