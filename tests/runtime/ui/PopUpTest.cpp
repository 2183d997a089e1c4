/*
 * Checks that pop-ups block or pass taps, keep their place in front, and take their modal backdrop
 * with them however they leave. Each test shows rectangles through the shared PopUpManager and
 * then taps the scene, counting clicks to see which object received them. The manager outlives
 * each scene, so the tests also take their pop-ups down again.
 */
#include <gtest/gtest.h>
#include "runtime/display/MouseEvent.h"
#include "runtime/ui/Fade.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/PopUpManager.h"
#include "runtime/ui/Rect.h"
#include "UiScene.h"

using namespace rt;

namespace {

// The explicit size is known at once, so a pop-up can be centred and checked before any layout
// turn has run.
std::shared_ptr<Rect> rect(double w, double h) {
    auto r = std::make_shared<Rect>(Color::rgb(0x336699));
    r->setWidth(w);
    r->setHeight(h);
    return r;
}

} // namespace

TEST(PopUp, ModalBlocksTapsBelowUntilRemoved) {
    UiScene s;
    auto button = rect(100, 100);
    int buttonTaps = 0, popupTaps = 0;
    button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++buttonTaps; });
    s.stage->addChild(button);
    auto popup = rect(200, 100);
    popup->addEventListener(MouseEvent::CLICK, [&](Event&) { ++popupTaps; });
    PopUpManager::instance().addPopUp(popup, s.stage.get(), true);
    // Centring a 200 x 100 pop-up on the 800 x 600 stage gives x (800 - 200) / 2 = 300 and y (600
    // - 100) / 2 = 250.
    PopUpManager::instance().centerPopUp(popup);
    EXPECT_EQ(popup->x(), 300);
    EXPECT_EQ(popup->y(), 250);
    s.tap(50, 50);
    EXPECT_EQ(buttonTaps, 0) << "the backdrop takes the tap";
    s.tap(400, 300);
    EXPECT_EQ(popupTaps, 1);
    PopUpManager::instance().removePopUp(popup);
    s.tap(50, 50);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(PopUpManager::instance().count(), 0);
}

TEST(PopUp, APopUpTakenOffTheStageOtherwiseLeavesNoBackdrop) {
    UiScene s;
    auto button = rect(100, 100);
    int buttonTaps = 0;
    button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++buttonTaps; });
    s.stage->addChild(button);
    auto popup = rect(200, 100);
    PopUpManager::instance().addPopUp(popup, s.stage.get(), true);
    // The pop-up leaves without the manager being asked. The manager still has to drop its entry
    // and the backdrop, or the button would stay blocked.
    popup->removeFromParent();
    s.tap(50, 50);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(PopUpManager::instance().count(), 0);
    PopUpManager::instance().addPopUp(popup, s.stage.get(), true); // and it can be shown again
    EXPECT_EQ(PopUpManager::instance().count(), 1);
    PopUpManager::instance().removePopUp(popup);
    s.tap(50, 50);
    EXPECT_EQ(buttonTaps, 2);
}

TEST(PopUp, ModalBackdropFollowsTheStageSize) {
    UiScene s;
    auto popup = rect(200, 100);
    PopUpManager::instance().addPopUp(popup, s.stage.get(), true);
    s.stage->setSize(1200, 900); // the window grew
    auto button = rect(100, 100);
    // This spot lies outside the original 800 x 600, so only a backdrop that grew with the stage
    // can catch the tap.
    button->setPosition(1050, 750);
    int buttonTaps = 0;
    button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++buttonTaps; });
    // Index 0 puts the button under the backdrop that is already there. Added on top, it would
    // take the tap itself.
    s.stage->addChildAt(button, 0);
    s.tap(1100, 800);
    EXPECT_EQ(buttonTaps, 0) << "the backdrop covers the grown stage";
    PopUpManager::instance().removePopUp(popup);
    s.tap(1100, 800);
    EXPECT_EQ(buttonTaps, 1);
}

TEST(PopUp, NonModalLetsTapsThroughAndComesToTheFront) {
    UiScene s;
    auto button = rect(100, 100);
    int buttonTaps = 0;
    button->addEventListener(MouseEvent::CLICK, [&](Event&) { ++buttonTaps; });
    s.stage->addChild(button);
    auto a = rect(50, 50), b = rect(50, 50);
    // The button is named as the parent, yet the pop-ups become children of the stage, as the
    // index checks below show.
    PopUpManager::instance().addPopUp(a, button.get());
    PopUpManager::instance().addPopUp(b, button.get());
    a->setPosition(300, 300);
    // The point is on the 100 x 100 button but clear of both 50 x 50 pop-ups.
    s.tap(80, 80);
    EXPECT_EQ(buttonTaps, 1);
    EXPECT_EQ(s.stage->getChildIndex(b.get()), s.stage->numChildren() - 1);
    PopUpManager::instance().bringToFront(a);
    EXPECT_EQ(s.stage->getChildIndex(a.get()), s.stage->numChildren() - 1);
    // The width comes from the button given to addPopUp(), not from the stage, which is 800 wide.
    PopUpManager::instance().fillParent(b);
    EXPECT_EQ(b->width(), 100);
    PopUpManager::instance().removePopUp(a);
    PopUpManager::instance().removePopUp(b);
}

TEST(PopUp, ShowAndRemovalEffectsFade) {
    UiScene s;
    auto popup = rect(100, 100);
    // The arguments are the starting alpha, the final alpha and the duration in seconds, so 0.5
    // matches the 500 ms advanced below.
    popup->setShowEffect(std::make_shared<Fade>(0, 1, 0.5));
    popup->setRemovedEffect(std::make_shared<Fade>(1, 0, 0.5));
    PopUpManager::instance().addPopUp(popup, s.stage.get(), true);
    EXPECT_EQ(popup->alpha(), 0);
    s.v.advance(500);
    EXPECT_EQ(popup->alpha(), 1);
    // Removal only starts the fade here, and the pop-up keeps its parent until the fade ends.
    // After 250 of 500 ms the alpha is halfway from 1 to 0.
    PopUpManager::instance().removePopUp(popup);
    s.v.advance(250);
    EXPECT_TRUE(popup->parent()) << "still there while it fades out";
    EXPECT_NEAR(popup->alpha(), 0.5, 1e-3);
    s.v.advance(250);
    EXPECT_FALSE(popup->parent());
    EXPECT_EQ(s.stage->numChildren(), 0) << "the backdrop went with it";
}
