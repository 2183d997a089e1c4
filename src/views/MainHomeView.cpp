/*
 * Runs the cover: wires its menu, covers it with a loading picture while a chosen view is made,
 * and looks after the go-on button, the popups and the notification bell. Work is split between
 * two events: creation complete does the wiring once, and each addition to the stage plays the
 * fade, with m_complete telling a return from the first showing. The ways into the book meet in
 * openBook, which sets the play mode before it asks for the page view, because that view reads the
 * mode when it arrives on the stage.
 */
#include "views/MainHomeView.h"
#include "Config.h"
#include "component/book/Book.h"
#include "component/book/MainPage.h"
#include "controller/AndroidExtensionController.h"
#include "controller/AnimationController.h"
#include "controller/BookmarkController.h"
#include "controller/PlayModeController.h"
#include "controller/PopupBannerDownloaderController.h"
#include "controller/PopupController.h"
#include "controller/SoundController.h"
#include "controller/SoundEffectController.h"
#include "controller/ViewController.h"
#include "controls/GoOnButton.h"
#include "enum/BookPlayMode.h"
#include "enum/EmbededResources.h"
#include "enum/GoogleAnalyticsEventType.h"
#include "enum/ViewEnum.h"
#include "popup/FullScreenPopupBanner.h"
#include "popup/SettingsPopup.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/Fade.h"
#include "runtime/ui/PopUpManager.h"

MainHomeView::MainHomeView() {
    setName("coverView");
    m_mainPage = std::make_shared<MainPage>();
    m_mainPage->setPercentWidth(100);
    m_mainPage->setPercentHeight(100);
    addChild(m_mainPage);
    m_loadingScreen = std::make_shared<rt::Image>(EmbededResources::loadingScreen());
    m_loadingScreen->setName("loadingScreen");
    m_loadingScreen->setScaleMode(rt::Image::ZOOM);
    m_loadingScreen->setPercentWidth(100);
    m_loadingScreen->setPercentHeight(100);
    m_loadingScreen->setVisible(false);
    // Added after the menu, so it lies above it and hides it when made visible.
    addChild(m_loadingScreen);
    addEventListener(rt::ComponentEvent::INITIALIZE, this, &MainHomeView::handler_onInitialize);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &MainHomeView::handler_onCreationComplete);
    addEventListener(rt::DisplayEvent::ADDED_TO_STAGE, this, &MainHomeView::handler_onAddedToStage);
}

// Either may be null here: the timer is made when creation completes and the fade at the first
// addition to the stage.
MainHomeView::~MainHomeView() {
    if (m_appBoosterTimer) m_appBoosterTimer->stop();
    if (m_fadeIn) m_fadeIn->stop();
}

void MainHomeView::handler_onInitialize(rt::Event& e) {
    if (e.target() == this) Book::instance().setDefaultState();
}

// Runs the one-time set-up. The order matters at the end: popups need this view registered as
// their parent, and the start-up banner comes last so that it lies over a finished cover.
void MainHomeView::handler_onCreationComplete(rt::Event& e) {
    if (e.target() != this) return;
    Book::instance().setDefaultState();
    const std::string tap = Config::instance().touchEventType();
    m_mainPage->btnAutoplay()->addEventListener(tap, this, &MainHomeView::handler_onAutoplay);
    m_mainPage->btnListenAndPlay()->addEventListener(tap, this, &MainHomeView::handler_onListenAndPlay);
    m_mainPage->btnReadMyself()->addEventListener(tap, this, &MainHomeView::handler_onReadMyself);
    m_mainPage->btnActivity()->addEventListener(tap, this, &MainHomeView::handler_onActivity);
    m_mainPage->btnSettings()->addEventListener(tap, this, &MainHomeView::handler_onSettings);
    m_mainPage->containerappBooster()->addEventListener(tap, this, &MainHomeView::handler_onAppBooster);
    m_mainPage->btnGoOn()->addEventListener(tap, this, &MainHomeView::handler_onGoOn);
    showGoOn();
    AnimationController::instance().clear();
    // From here on handler_onAddedToStage treats an addition as a return home. Before it, the
    // reset and the go-on button are handled in this method.
    m_complete = true;
    // shared_from_this needs an owning shared pointer, which does not exist yet in the
    // constructor, so the registration has to wait until now.
    PopupController::instance().init(std::static_pointer_cast<MainHomeView>(shared_from_this()));
    m_appBoosterTimer = std::make_unique<rt::Timer>(APP_BOOSTER_CHECK_MS, 0);
    m_appBoosterTimer->addEventListener(rt::TimerEvent::TIMER, this, &MainHomeView::handler_onAppBoosterTimer);
    m_appBoosterTimer->start();
    // The timer's first tick comes a full interval after its start; without this call the bell
    // would wait 10 seconds for its first state.
    checkAppBooster();
    startupBanner();
}

// Shows the cached banner or, with no link or an empty one, shows nothing and fetches for the next
// launch. When a banner is shown, the fetch is put off to closePopupBanner, so the cache is not
// asked for a new one while this one is up.
void MainHomeView::startupBanner() {
    auto& cache = PopupBannerDownloaderController::instance();
    const auto link = cache.getBannerLink();
    if (!link || link->empty()) {
        cache.getPreloaderBanner();
        return;
    }
    m_popupBanner = std::make_shared<FullScreenPopupBanner>([this] { closePopupBanner(); });
    rt::PopUpManager::instance().addPopUp(m_popupBanner, this, true);
    m_popupBanner->setWidth(width());
    m_popupBanner->setHeight(height());
}

void MainHomeView::closePopupBanner() {
    if (!m_popupBanner) return;
    rt::PopUpManager::instance().removePopUp(m_popupBanner);
    // Its own tap handler is running: the popup goes on the next turn.
    rt::EventLoop::current().callLater(rt::Duration(0), [this] { m_popupBanner.reset(); }, this);
    PopupBannerDownloaderController::instance().getPreloaderBanner();
}

// On a return the loading picture has to go, since openBook and handler_onActivity left it up when
// they changed the view. The bookmark may have moved meanwhile, so the go-on button is refreshed
// too. Music resumes only if its switch is on.
void MainHomeView::handler_onAddedToStage(rt::Event& e) {
    if (e.target() != this) return;
    if (m_complete) {
        Book::instance().setDefaultState();
        m_loadingScreen->setVisible(false);
        showGoOn();
        auto& music = SoundController::instance();
        if (music.isMusicEnabled()) music.resumeMusic();
    }
    // Made once, at the first addition, and replayed at later ones. It cannot be made in the
    // constructor, because its target comes from shared_from_this.
    if (!m_fadeIn) {
        m_fadeIn = std::make_unique<rt::Fade>(0.0, 1.0, FADE_IN_SECONDS);
        m_fadeIn->setTarget(shared_from_this());
    }
    m_fadeIn->play();
}

// Without a bookmark the button is hidden and keeps its old contents; with one it gets the page
// index and mode that handler_onGoOn will open.
void MainHomeView::showGoOn() {
    const auto& bookmark = BookmarkController::instance();
    const auto& button = m_mainPage->btnGoOn();
    button->setVisible(bookmark.hasBookmark());
    if (bookmark.hasBookmark()) button->show(bookmark.pageIndex(), bookmark.playMode());
}

// The loading picture goes up before setView, so it covers the cover while the page view is made.
// pageIndex counts from 0: the reading buttons leave it at 0 for page 1, while a bookmark at index
// 4 opens page 5.
void MainHomeView::openBook(const char* label, const std::string& playMode, int pageIndex) {
    SoundEffectController::instance().playClick();
    m_loadingScreen->setVisible(true);
    AndroidExtensionController::instance().trackGAEvent(GoogleAnalyticsEventType::NAVIGATION, label);
    PlayModeController::instance().setPlayMode(playMode);
    PlayModeController::instance().setIsCloudShowed(true);
    // The music stops in the book; its switch stays as it is.
    SoundController::instance().removeSoundChannel();
    ViewController::instance().setView(ViewEnum::PAGE, pageIndex);
}

void MainHomeView::handler_onAutoplay(rt::Event&) { openBook("Autoplay", BookPlayMode::AUTOPLAY); }
void MainHomeView::handler_onListenAndPlay(rt::Event&) { openBook("Listen and play", BookPlayMode::LISTEN_AND_PLAY); }
void MainHomeView::handler_onReadMyself(rt::Event&) { openBook("Read myself", BookPlayMode::READ_MYSELF); }

// The bookmark is read again at the tap rather than remembered from showGoOn, so the page opened
// is the current one; if it has gone, the tap does nothing.
void MainHomeView::handler_onGoOn(rt::Event&) {
    const auto& bookmark = BookmarkController::instance();
    if (bookmark.hasBookmark()) openBook("Go on", bookmark.playMode(), bookmark.pageIndex());
}

// Follows the steps of openBook but asks for the activity view, always in read-myself mode, and
// leaves the sound channel alone.
void MainHomeView::handler_onActivity(rt::Event&) {
    SoundEffectController::instance().playClick();
    m_loadingScreen->setVisible(true);
    AndroidExtensionController::instance().trackGAEvent(GoogleAnalyticsEventType::NAVIGATION, "Activity pack");
    PlayModeController::instance().setPlayMode(BookPlayMode::READ_MYSELF);
    PlayModeController::instance().setIsCloudShowed(true);
    ViewController::instance().setView(ViewEnum::ACTIVITY);
}

void MainHomeView::handler_onSettings(rt::Event&) {
    // The pointer doubles as the "open" flag: a second tap while the popup is up only clicks and
    // does not stack another one. handler_onSettingsClose clears it, so the next opening builds a
    // new popup.
    if (!m_settingsPopup) {
        m_settingsPopup = std::make_shared<SettingsPopup>();
        auto& popups = rt::PopUpManager::instance();
        popups.addPopUp(m_settingsPopup, this, true);
        popups.centerPopUp(m_settingsPopup);
        m_settingsPopup->closeButton()->addEventListener(Config::instance().touchEventType(), this,
                                                         &MainHomeView::handler_onSettingsClose);
    }
    SoundEffectController::instance().playClick();
}

void MainHomeView::handler_onSettingsClose(rt::Event&) {
    if (m_settingsPopup) rt::PopUpManager::instance().removePopUp(m_settingsPopup);
    m_settingsPopup.reset();
    SoundEffectController::instance().playClick();
}

void MainHomeView::handler_onAppBooster(rt::Event&) { AndroidExtensionController::instance().showAppbooster(); }

void MainHomeView::handler_onAppBoosterTimer(rt::Event&) { checkAppBooster(); }

// Brings the bell in line with the service. The picture is changed only when the state flips,
// while the number is written on each check. With 3 pending on an idle bell, the active picture
// and "3" appear; at 3 again the picture stays; at 0 the idle picture returns and the text is
// emptied.
void MainHomeView::checkAppBooster() {
    auto& extension = AndroidExtensionController::instance();
    // A bell whose service is not there (the desktop's) would do nothing: it is not shown.
    m_mainPage->containerappBooster()->setVisible(extension.appBoosterIsInitialized());
    if (extension.appBoosterIsInitialized()) {
        const int pending = extension.appBoosterNumberOfPendingNotifications();
        if (pending > 0 && !m_isAppBoosterActive) showAppBoosterActive(true);
        else if (pending <= 0 && m_isAppBoosterActive) showAppBoosterActive(false);
        m_mainPage->lblAppBooster()->setText(pending > 0 ? std::to_string(pending) : "");
    } else if (m_isAppBoosterActive) {
        // The service went away while the bell was active: one pass clears picture and number, and
        // later passes skip this branch because the flag is down.
        showAppBoosterActive(false);
        m_mainPage->lblAppBooster()->setText("");
    }
}

// The flag and the picture change together here; setting one elsewhere would mislead the
// comparison in checkAppBooster.
void MainHomeView::showAppBoosterActive(bool active) {
    m_isAppBoosterActive = active;
    m_mainPage->btnAppBoster()->setSource(active ? EmbededResources::AppBoosterActiveBtn()
                                                 : EmbededResources::AppBoosterNotActiveBtn());
}
