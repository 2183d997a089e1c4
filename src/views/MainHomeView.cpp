#include "views/MainHomeView.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

MainHomeView::MainHomeView() {
    setName("coverView");
    addEventListener(rt::DisplayEvent::ADDED_TO_STAGE, this, &MainHomeView::handler_onAddedToStage);
}

void MainHomeView::handler_onAddedToStage(rt::Event&) {
    if (m_built) return;
    m_built = true;
    const double w = stage()->stageWidth(), h = stage()->stageHeight();
    addChild(std::make_shared<rt::FilledRect>(w, h, rt::Color::rgb(0xE8F7FF)));
    auto meadow = std::make_shared<rt::FilledRect>(w, h * 0.3, rt::Color::rgb(0x7DBB4C));
    meadow->setY(h * 0.7);
    addChild(meadow);
    auto title = std::make_shared<rt::TextField>("Tandrel", h / 8.0, rt::Color::rgb(0xF65A31), true);
    title->setPosition((w - title->textWidth()) / 2, h * 0.3);
    addChild(title);
}
