#include <cstdio>
#include <memory>
#include <string>
#include <vector>
#include "LaunchOptions.h"
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/sdl/SdlBackend.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/TextField.h"

namespace {

// A small scene that shows the runtime draws pictures, text and shapes.
void buildDemonstration(rt::Stage& stage) {
    stage.setBackground(rt::Color::rgb(0xE8F7FF));
    auto meadow = std::make_shared<rt::FilledRect>(stage.stageWidth(), stage.stageHeight() * 0.35,
                                                   rt::Color::rgb(0x7DBB4C));
    meadow->setY(stage.stageHeight() * 0.65);
    stage.addChild(meadow);
    static const std::string sun =
        "<svg xmlns='http://www.w3.org/2000/svg' width='160' height='160'>"
        "<circle cx='80' cy='80' r='70' fill='#E8C25A' stroke='#6B4A2B' stroke-width='3'/></svg>";
    auto picture = std::make_shared<rt::Picture>(
        rt::PictureLibrary::instance().fromBytes("demo-sun", std::vector<std::uint8_t>(sun.begin(), sun.end())));
    picture->setPosition(stage.stageWidth() * 0.7, stage.stageHeight() * 0.1);
    stage.addChild(picture);
    auto title = std::make_shared<rt::TextField>("Tandrel", stage.stageHeight() / 8.0, rt::Color::rgb(0xF65A31), true);
    title->setPosition(stage.stageWidth() * 0.1, stage.stageHeight() * 0.2);
    stage.addChild(title);
}

} // namespace

int main(int argc, char** argv) {
    LaunchOptions options = LaunchOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options.error.empty()) {
        std::fprintf(stderr, "tandrel: %s\n%s", options.error.c_str(), LaunchOptions::usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(LaunchOptions::usage().c_str(), stdout);
        return 0;
    }
    std::unique_ptr<rt::Backend> backend;
    if (options.headless) {
        backend = std::make_unique<rt::HeadlessBackend>(options.width, options.height);
    } else {
        auto window = std::make_unique<rt::SdlBackend>(options.width, options.height, "Tandrel");
        if (!window->ok()) {
            std::fprintf(stderr, "tandrel: cannot open a window (%s); try --headless\n", window->error().c_str());
            return 1;
        }
        backend = std::move(window);
    }
    buildDemonstration(backend->stage());
    return backend->run({options.frames, options.screenshot});
}
