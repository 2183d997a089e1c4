/*
 * Keeps one home button at its place in a centred, uniformly scaled frame and returns to the cover
 * when it is tapped.
 */
#include "views/ActivityView.h"
#include <algorithm>
#include "Config.h"
#include "controller/SoundEffectController.h"
#include "controller/ViewController.h"
#include "enum/EmbededResources.h"
#include "enum/ViewEnum.h"

ActivityView::ActivityView() {
    setName("activityView");
    setMinWidth(0);
    setMinHeight(0);
    m_btnHome = std::make_shared<rt::Image>(EmbededResources::homeImage());
    m_btnHome->setName("btnHome");
    // Left out of the layout, since updateDisplayList places it by hand.
    m_btnHome->setIncludeInLayout(false);
    addChild(m_btnHome);
    m_btnHome->addEventListener(Config::instance().touchEventType(), this, &ActivityView::handler_onHome);
}

void ActivityView::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    const double scale = std::min(width / FRAME_WIDTH, height / FRAME_HEIGHT);
    // In a view of 1920 x 1080 the scale is 1.08 and the frame 1728 wide, so the button lies at
    // 150, 54 with sides of 129.6.
    m_btnHome->setPosition((width - FRAME_WIDTH * scale) / 2 + 50 * scale, (height - FRAME_HEIGHT * scale) / 2 + 50 * scale);
    m_btnHome->setWidth(120 * scale);
    m_btnHome->setHeight(120 * scale);
}

void ActivityView::handler_onHome(rt::Event&) {
    ViewController::instance().setView(ViewEnum::COVER);
    SoundEffectController::instance().playClick();
}
