#include "MonkeyGuide.h"
#include <functional>
#include <random>
#include "Mosberin.h"
#include "component/book/Book.h"
#include "controller/PlayModeController.h"
#include "controller/KeepsakeController.h"
#include "controller/PuzzleController.h"
#include "controller/SoundController.h"
#include "controller/ViewController.h"
#include "controls/FacebookScreen.h"
#include "enum/ViewEnum.h"
#include "popup/OurVoicePopup.h"
#include "popup/ParentalGate.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/UrlOpener.h"
#include "views/MainHomeView.h"

rt::Monkey::Guide MonkeyGuide::guide() {
    rt::Monkey::Guide g;
    g.homeMarks = {"btnAutoplay", "btnListenAndPlay", "btnReadMyself"};
    g.waysHome = {"closeButton", "skipFacebookBtn", "btnClose", "btnBack", "btnHome"};
    // Closing a popup leads on; the Home buttons end a reading.
    g.rareTaps = {"btnHome"};
    g.screen = &MonkeyGuide::screen;
    return g;
}

namespace {
std::function<double()> uniformFrom(std::uint64_t seed) {
    return [generator = std::mt19937_64{seed}]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
}
} // namespace

void MonkeyGuide::prepare(std::uint64_t seed) {
    rt::UrlOpener::instance().setOpener(LINK_OPENER);
    // A share that gets past the gate writes its keepsake beside the run's files, not among the user's pictures.
    KeepsakeController::instance().setFolder(rt::AppFolders::instance().storageFolder().string() + "/keepsakes");
    SoundController::instance().setRandomSource(uniformFrom(seed));
    // The puzzle's picture and scatter follow the seed too.
    PuzzleController::instance().setRandomSource(uniformFrom(seed + 1));
    // And the parental gate's questions, so a run that reaches a gate takes the same way through it.
    ParentalGate::seed(static_cast<std::uint32_t>(seed + 2));
}

std::string MonkeyGuide::screen() {
    auto& views = ViewController::instance();
    const rt::DisplayObject* current = views.currentView();
    if (!current) return "starting";
    if (ParentalGate::shown()) return "parental gate";
    if (OurVoicePopup::shown()) return "parents' area";
    auto* app = Mosberin::topLevelApplication();
    if (app && app->facebookScreen() && app->facebookScreen()->visible()) return "share screen";
    const std::string& id = current->name();
    if (id == ViewEnum::COVER) return views.mainHomeView() && views.mainHomeView()->settingsPopup() ? "settings" : "cover";
    if (id == ViewEnum::PAGE)
        return "page " + std::to_string(Book::instance().currentPageIndex() + 1) + " " +
               PlayModeController::instance().playMode();
    return id;
}
