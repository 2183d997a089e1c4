#include "controls/SplashScreen.h"
#include <algorithm>
#include "runtime/display/FilledRect.h"
#include "runtime/display/TextField.h"

namespace {
// The splash's design frame; the picture keeps its proportions inside the
// application (letterbox) over a plain backing.
constexpr double DESIGN_W = 1024, DESIGN_H = 640;
} // namespace

SplashScreen::SplashScreen(double width, double height) {
    setName("splashScreen");
    addChild(std::make_shared<rt::FilledRect>(width, height, rt::Color::rgb(0xFFF6E0)));
    auto picture = std::make_shared<rt::DisplayObjectContainer>();
    picture->addChild(std::make_shared<rt::FilledRect>(DESIGN_W, DESIGN_H, rt::Color::rgb(0xE8F7FF)));
    auto title = std::make_shared<rt::TextField>("Tandrel", DESIGN_H / 6, rt::Color::rgb(0xF65A31), true);
    title->setPosition((DESIGN_W - title->textWidth()) / 2, (DESIGN_H - title->textHeight()) / 2);
    picture->addChild(title);
    const double scale = std::min(width / DESIGN_W, height / DESIGN_H);
    picture->setScale(scale);
    picture->setPosition((width - DESIGN_W * scale) / 2, (height - DESIGN_H * scale) / 2);
    addChild(picture);
}
