/*
 * Runs one activity at a time over a menu; m_selectedPage, m_loading, m_fade and m_popup together
 * tell which stage it is in. The constructor builds the parts, createChildren() attaches them and
 * the creation handler connects the taps. A tap goes through choiceOf() to choose(), which puts a
 * page into the container; the page's own creation event then lifts the cover and connects its
 * back button. From there the back button leads to a fade whose end empties the container, and a
 * completion leads to a popup that closePopup() takes down. The page and popup handlers test those
 * fields before acting, so a late or repeated event does nothing.
 */
#include "views/ActivityView.h"
#include <algorithm>
#include <optional>
#include "Config.h"
#include "controller/AchievementController.h"
#include "controller/AndroidExtensionController.h"
#include "controller/FlurryController.h"
#include "controller/MicrophoneController.h"
#include "controller/NarratorController.h"
#include "controller/SoundController.h"
#include "controller/SoundEffectController.h"
#include "controller/ViewController.h"
#include "controls/FacebookScreen.h"
#include "enum/AchievementsEnum.h"
#include "enum/ActivityEnum.h"
#include "enum/EmbededResources.h"
#include "enum/GoogleAnalyticsEventType.h"
#include "enum/ViewEnum.h"
#include "popup/ActivityCongratulationPopup.h"
#include "popup/ParentalGate.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/PopUpManager.h"
#include "views/ActivityCatalog.h"
#include "vo/AchievementVO.h"

// What choosing each menu button does.
struct ActivityView::Choice {
    // The key looked up in ActivityCatalog, also passed on to the share screen.
    const char* kind;
    const char* flurryEvent;
    const char* gaLabel;
    // Kept by the view after the choice is gone, for the award popup and the share.
    std::string achievementId;
};

ActivityView::ActivityView() {
    setName("activityView");
    setMinWidth(0);
    setMinHeight(0);
    m_bgImage = std::make_shared<rt::Image>(EmbededResources::ActivityBG());
    m_bgImage->setName("bgImage");
    m_bgImage->setScaleMode(rt::Image::ZOOM);
    m_activityMain = std::make_shared<rt::Group>();
    m_activityMain->setName("activityMain");
    // The puzzle button is centred and the others are placed from it: (1024 - 280) / 2 = 372, so
    // the left one starts at 372 - 280 - 40 = 52 and the right one at 692, ending at 972 with the
    // same 52 left over.
    const double puzzleX = (MENU_WIDTH - BUTTON_SIZE) / 2;
    m_btnWind = menuButton("btnWind", EmbededResources::Activity1Btn(), puzzleX - BUTTON_SIZE - BUTTON_GAP);
    m_btnPuzzle = menuButton("btnPuzzle", EmbededResources::Activity2Btn(), puzzleX);
    m_btnFindHidden = menuButton("btnFindHidden", EmbededResources::Activity3Btn(), puzzleX + BUTTON_SIZE + BUTTON_GAP);
    m_btnHome = std::make_shared<rt::Image>(EmbededResources::ActivityHome());
    m_btnHome->setName("btnHome");
    m_activityPageContainer = std::make_shared<rt::Group>();
    m_activityPageContainer->setName("activityPageContainer");
    m_loadingScreen = std::make_shared<rt::Group>();
    m_loadingScreen->setName("loadingScreen");
    auto cover = std::make_shared<rt::Image>(EmbededResources::loadingScreen());
    cover->setScaleMode(rt::Image::ZOOM);
    cover->setPercentWidth(100);
    cover->setPercentHeight(100);
    m_loadingScreen->addChild(cover);
    m_loadingScreen->setVisible(false);
    // updateDisplayList() and the creation handler place and size these parts themselves, so the
    // group's own layout must leave them alone.
    for (const auto& part : std::initializer_list<rt::UIComponentPtr>{m_bgImage, m_activityMain, m_btnHome,
                                                                     m_activityPageContainer, m_loadingScreen})
        part->setIncludeInLayout(false);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &ActivityView::handler_onCreationComplete);
}

ActivityView::~ActivityView() = default;

rt::ImagePtr ActivityView::menuButton(const char* name, rt::PictureSourcePtr picture, double x) {
    auto button = std::make_shared<rt::Image>(std::move(picture));
    button->setName(name);
    button->setWidth(BUTTON_SIZE);
    button->setHeight(BUTTON_SIZE);
    button->setPosition(x, BUTTON_TOP);
    return button;
}

// Compares currentTarget(), the object the listener sits on, so the answer is the button itself.
// Anything else gives no choice, and the tap is dropped.
std::optional<ActivityView::Choice> ActivityView::choiceOf(const rt::Event& e) const {
    const auto& ids = AchievementsEnum::instance();
    if (e.currentTarget() == m_btnWind.get())
        return Choice{ActivityEnum::HUF_AND_PUF, "Start Puff-striker activity", "Puff-striker", ids.PUFF_STRIKER};
    if (e.currentTarget() == m_btnPuzzle.get())
        return Choice{ActivityEnum::PUZZLE, "Start Puzzle activity", "Puzzle activity", ids.PUZZLES};
    if (e.currentTarget() == m_btnFindHidden.get())
        return Choice{ActivityEnum::HIDDEN_OBJECTS, "Start Messed objects activity", "Smart detective",
                      ids.SMART_DETECTIVE};
    return std::nullopt;
}

void ActivityView::createChildren() {
    addChild(m_bgImage);
    addChild(m_activityMain);
    // Only the activities that exist are on the menu.
    const auto& catalog = ActivityCatalog::instance();
    // The catalog is asked here, when the children are made. A button left out leaves a gap, as
    // the others keep their fixed places; one whose kind is withdrawn later stays, and choose()
    // then gets no page and returns.
    if (catalog.offers(ActivityEnum::HUF_AND_PUF)) m_activityMain->addChild(m_btnWind);
    if (catalog.offers(ActivityEnum::PUZZLE)) m_activityMain->addChild(m_btnPuzzle);
    if (catalog.offers(ActivityEnum::HIDDEN_OBJECTS)) m_activityMain->addChild(m_btnFindHidden);
    // Later children lie on top: a page covers the menu and the home button, and the loading cover
    // hides a page still being made.
    addChild(m_btnHome);
    addChild(m_activityPageContainer);
    addChild(m_loadingScreen);
}

void ActivityView::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    m_bgImage->setActualSize(width, height);
    m_loadingScreen->setActualSize(width, height);
    const double s = std::min(width / MENU_WIDTH, height / MENU_HEIGHT);
    m_activityMain->setActualSize(MENU_WIDTH, MENU_HEIGHT);
    // Only the position is set here; the scale comes from handler_onCreationComplete(), which uses
    // the application's size, so the two agree when the view has that size. At 1600 x 1000, s is
    // 1000 / 768 = 1.302, the menu is 1333.3 wide and starts at x = 133.3, y = 0.
    m_activityMain->setPosition((width - MENU_WIDTH * s) / 2, (height - MENU_HEIGHT * s) / 2);
    // At 1024 x 768, h is min(0.64, 0.768) = 0.64: the button lands at x = 32, y = 64 + 32 = 96
    // and is 76.8 wide.
    const double h = std::min(width / HOME_FRAME_WIDTH, height / HOME_FRAME_HEIGHT);
    m_btnHome->setPosition((width - HOME_FRAME_WIDTH * h) / 2 + HOME_MARGIN * h,
                           (height - HOME_FRAME_HEIGHT * h) / 2 + HOME_MARGIN * h);
    m_btnHome->setActualSize(HOME_SIZE * h, HOME_SIZE * h);
}

// The order of the tests matters: without a page it is the menu whatever the other fields hold,
// and a running fade comes before an award.
const char* ActivityView::state() const {
    if (!m_selectedPage) return "menu";
    if (m_fade) return "closing";
    if (m_popup) return "award";
    return m_loading ? "loading" : "playing";
}

void ActivityView::handler_onCreationComplete(rt::Event& e) {
    // Ignores a creation event that belongs to another component, which would connect the
    // listeners again.
    if (e.target() != this) return;
    const std::string tap = Config::instance().touchEventType();
    m_btnHome->addEventListener(tap, this, &ActivityView::handler_onHome);
    // All three are connected, also a button that createChildren() left off the menu.
    for (const auto& button : {m_btnWind, m_btnPuzzle, m_btnFindHidden})
        button->addEventListener(tap, this, &ActivityView::handler_onActivityButton);
    // Listening on the container serves every page put into it, so choose() need not connect each
    // new one.
    m_activityPageContainer->addEventListener(ActivityGameEvent::ACTIVITY_COMPLETED, this,
                                              &ActivityView::handler_onActivityCompleted);
    const Config& config = Config::instance();
    m_activityPageContainer->setWidth(config.applicationWidth());
    m_activityPageContainer->setHeight(config.applicationHeight());
    m_btnPuzzle->setX((MENU_WIDTH - m_btnPuzzle->getExplicitOrMeasuredWidth()) / 2);
    const double s = std::min(config.applicationWidth() / MENU_WIDTH, config.applicationHeight() / MENU_HEIGHT);
    m_activityMain->setScale(s);
    SoundController::instance().lowMusicVolume();
}

void ActivityView::handler_onHome(rt::Event&) {
    SoundEffectController::instance().playClick();
    ViewController::instance().setView(ViewEnum::COVER);
    AndroidExtensionController::instance().trackGAEvent(GoogleAnalyticsEventType::NAVIGATION,
                                                        "Home page from activity view");
}

void ActivityView::handler_onActivityButton(rt::Event& e) {
    if (const auto choice = choiceOf(e)) choose(*choice);
}

void ActivityView::choose(const Choice& choice) {
    // m_selectedPage stays set until the closing fade ends, so this also refuses a choice during
    // the fade.
    if (m_selectedPage) return;
    auto page = ActivityCatalog::instance().create(choice.kind);
    // Nothing has been changed or logged yet, so the menu simply stays as it was.
    if (!page) return;
    m_selectedPage = page;
    // The share screen is held weakly; when there is none, the activity starts without telling it.
    if (auto screen = AchievementVO::instance().faceBookPage.lock()) screen->setFacebookActivityType(choice.kind);
    FlurryController::instance().flurryLogEvent(choice.flurryEvent);
    AndroidExtensionController::instance().trackGAEvent(GoogleAnalyticsEventType::NAVIGATION, choice.gaLabel);
    m_currentAchievementId = choice.achievementId;
    // The flag, the cover, the size and the listener all come before addChild(). Were creation to
    // finish inside that call, a later listener would miss it and a later flag would leave the
    // cover up.
    m_loading = true;
    m_loadingScreen->setVisible(true);
    const Config& config = Config::instance();
    page->setWidth(config.applicationWidth());
    page->setHeight(config.applicationHeight());
    page->addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &ActivityView::handler_onPageCreationComplete);
    m_activityPageContainer->addChild(page);
    SoundEffectController::instance().playClick();
}

void ActivityView::handler_onPageCreationComplete(rt::Event& e) {
    if (!m_selectedPage || e.target() != m_selectedPage.get()) return;
    m_loading = false;
    m_loadingScreen->setVisible(false);
    // Connected only now, so a page cannot be closed while it is loading.
    m_selectedPage->btnBack()->addEventListener(Config::instance().touchEventType(), this, &ActivityView::handler_onBack);
}

void ActivityView::handler_onBack(rt::Event&) {
    if (!m_selectedPage || m_fade) return;
    m_selectedPage->btnBack()->removeEventListener(Config::instance().touchEventType(), this, &ActivityView::handler_onBack);
    // Starts from the page's present alpha, so a page already partly transparent does not jump to
    // full first.
    m_fade = std::make_shared<rt::Fade>(m_selectedPage->alpha(), 0, FADE_SECONDS);
    m_fade->setTarget(m_selectedPage);
    // The weak token tells the callback whether the view still exists before it touches a member
    // through this.
    m_fade->setOnEnd([this, life = std::weak_ptr<void>(lifeToken())] {
        if (life.expired()) return;
        // Moving the page out empties m_selectedPage, which brings back the menu state, while the
        // local pointer keeps the page alive through dispose() and its removal.
        auto page = std::move(m_selectedPage);
        m_fade.reset();
        if (page) page->dispose();
        m_activityPageContainer->removeChildren();
    });
    m_fade->play();
}

void ActivityView::handler_onActivityCompleted(ActivityGameEvent& e) {
    // Only the page on the screen, playing, raises an award.
    if (!m_selectedPage || e.target() != m_selectedPage.get() || m_fade || m_popup) return;
    m_popup = std::make_shared<ActivityCongratulationPopup>();
    // Despite the setter's name, this passes the achievement id, not the activity's kind.
    m_popup->setActivityType(m_currentAchievementId);
    m_popup->setAwardType(e.awardType);
    auto& popups = rt::PopUpManager::instance();
    popups.addPopUp(m_popup, this, true);
    m_popup->setWidth(width());
    m_popup->setHeight(height());
    const std::string tap = Config::instance().touchEventType();
    m_popup->btnClose()->addEventListener(tap, this, &ActivityView::handler_onPopupClose);
    m_popup->shareFacebookBtn()->addEventListener(tap, this, &ActivityView::handler_onPopupShare);
    // Kept until the share, because the event is not at hand when the parent answers.
    m_puzzlePieces = e.puzzlePieces;
    NarratorController::instance().playSuccess(e.awardType);
}

void ActivityView::closePopup() {
    // m_popup is emptied first, so a second call returns at once and the restarted activity can
    // raise a new award.
    auto popup = std::move(m_popup);
    if (!popup) return;
    // Must be the same event name as when the listeners were added, or they would not be found.
    const std::string tap = Config::instance().touchEventType();
    popup->btnClose()->removeEventListener(tap, this, &ActivityView::handler_onPopupClose);
    popup->shareFacebookBtn()->removeEventListener(tap, this, &ActivityView::handler_onPopupShare);
    rt::PopUpManager::instance().removePopUp(popup);
    if (m_selectedPage) m_selectedPage->refreshActivity();
}

void ActivityView::handler_onPopupClose(rt::Event&) {
    if (!m_popup) return;
    closePopup();
    MicrophoneController::instance().diactivateMicrophone();
}

void ActivityView::handler_onPopupShare(rt::Event&) {
    if (!m_popup) return;
    // Sharing leaves the child's world: an adult lets it through, and the
    // award is then shared and its popup closed as a close would.
    ParentalGate::ask([this, life = std::weak_ptr<void>(lifeToken()), asked = std::weak_ptr(m_popup)] {
        // The answer may come much later: the view may be gone, the popup closed, or another award
        // showing. Only the popup the question was asked for may be shared.
        if (life.expired() || !m_popup || m_popup != asked.lock()) return;
        // Comes before closePopup(), which empties m_popup, since the picture's name is read from
        // it.
        AchievementController::instance().checkAchievement(m_currentAchievementId,
                                                           AchievementController::Details{m_popup->awardImageName(), m_puzzlePieces});
        closePopup();
    });
}
