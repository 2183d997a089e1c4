/*
 * Runs the application from construction to background switches. The constructor subscribes to
 * four life-cycle events, and their handlers do the start-up work in stages until the cover view
 * is set. The stage step can be reached from two handlers, so boolean flags decide which of them
 * runs it and keep it to a single run. Two more flags, set when creation completes and when a
 * one-shot timer fires, decide how much the deactivate and activate handlers may do. Those two
 * handlers mirror each other and act on the shared sound, narrator, settings and view controllers.
 */
#include "Mosberin.h"
#include <cmath>
#include "AndroidExtension/AndroidExtension.h"
#include "Config.h"
#include "DeploymentSettings.h"
#include "component/book/Book.h"
#include "controller/AndroidExtensionController.h"
#include "controller/FlurryController.h"
#include "controller/InstallApplicationController.h"
#include "controller/MicrophoneController.h"
#include "controller/MoreAppsController.h"
#include "controller/NarratorController.h"
#include "controller/SettingController.h"
#include "controller/SoundController.h"
#include "controller/SoundEffectController.h"
#include "controller/ViewController.h"
#include "controls/FacebookScreen.h"
#include "controls/SplashScreen.h"
#include "enum/ViewEnum.h"
#include "kar/controls/TextBlock.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/LabelStyle.h"

// Indexed by the step number that fontSizeFor finds, so the order matters. The loop there starts
// at 42, the last index; a change in the length of this table must be matched there.
const std::array<int, 43> Mosberin::FONT_SIZES = {0,  1,  2,  6,  8,  10, 14, 16, 18, 22, 24,  26,  30,  32, 36,
                                                  38, 40, 44, 46, 48, 52, 54, 58, 60, 62, 66,  68,  72,  74, 76,
                                                  80, 82, 84, 88, 90, 94, 96, 98, 102, 104, 108, 110, 114};

// The height is multiplied by 1.3125 and truncated, then the highest step i with i * 65 below the
// result picks the table entry. For h = 800 the result is 1050; step 17 needs more than 1105, step
// 16 needs more than 1040, so the size is FONT_SIZES[16] = 40.
int Mosberin::fontSizeFor(double h) {
    const double scaled = ((h * 0.25) / 400.0) * 2100.0;
    // Zero, negative and NaN heights all fail the test and become 0; converting a negative double
    // to unsigned would be undefined.
    const unsigned t = scaled > 0 ? static_cast<unsigned>(scaled) : 0u;
    for (int i = 42; i >= 1; --i)
        if (i * 50 * 1.3 < t) return FONT_SIZES[static_cast<size_t>(i)];
    // Reached when the scaled height is 65 or less, since the comparison is strict: a height of 50
    // gives 65 and so size 0, while 51 gives 66 and size 1.
    return 0;
}

std::string Mosberin::APP_TRACKER_ADVERTISER_ID() {
    return DeploymentSettings::instance().get(DeploymentSettings::APP_TRACKER_ADVERTISER_ID);
}

std::string Mosberin::APP_TRACKER_KEY() { return DeploymentSettings::instance().get(DeploymentSettings::APP_TRACKER_KEY); }

// The target market is part of the folder name, so each market value needs its own packaged
// moreapps_default_ folder with an xml.xml in it.
std::string Mosberin::defaultMoreAppsPath() {
    return std::string("app:/assets/data/moreapps_default_") + Config::TARGET_MARKET + "/xml.xml";
}

// The listeners are added here, before start() attaches the application to a stage, so that none
// of the life-cycle events is missed.
Mosberin::Mosberin() {
    setName("Mosberin");
    setSplashScreenImage(SplashScreen::picture());
    addEventListener(rt::ComponentEvent::PREINITIALIZE, this, &Mosberin::handler_onPreinitialize);
    addEventListener(rt::ComponentEvent::INITIALIZE, this, &Mosberin::handler_onInitialize);
    addEventListener(rt::DisplayEvent::ADDED_TO_STAGE, this, &Mosberin::handler_onAddedToStage);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &Mosberin::handler_onCreationComplete);
}

// Subscriptions are bound to this object's life and end with it.
Mosberin::~Mosberin() = default;

// Null when no application is running or when the running one is of another class, so callers have
// to check.
Mosberin* Mosberin::topLevelApplication() { return dynamic_cast<Mosberin*>(rt::Application::topLevelApplication()); }

void Mosberin::start(const std::shared_ptr<rt::Stage>& stage) { attach(stage); }

// An explicit size of NaN means that none was set; the size from the layout is used then. The
// height follows the same rule.
double Mosberin::applicationWidth() const { return std::isnan(explicitWidth()) ? width() : explicitWidth(); }
double Mosberin::applicationHeight() const { return std::isnan(explicitHeight()) ? height() : explicitHeight(); }

// The base class creates its children first. The order of the addChild calls is the stacking
// order: the view container goes in before the Facebook screen, which therefore covers the views
// when shown.
void Mosberin::createChildren() {
    rt::Application::createChildren();
    m_viewContainer = std::make_shared<rt::Group>();
    m_viewContainer->setName("viewContainer");
    m_viewContainer->setPercentWidth(100);
    m_viewContainer->setPercentHeight(100);
    addChild(m_viewContainer);
    // Above the views, hidden until an achievement is shared.
    m_facebookScreen = std::make_shared<FacebookScreen>();
    m_facebookScreen->setPercentWidth(100);
    m_facebookScreen->setPercentHeight(100);
    m_facebookScreen->setVisible(false);
    addChild(m_facebookScreen);
}

void Mosberin::handler_onPreinitialize(rt::Event& e) {
    if (e.target() == this) MicrophoneController::instance().init();
}

void Mosberin::handler_onInitialize(rt::Event& e) {
    if (e.target() != this) return;
    // The size is computed from the height held by Config, not from this object's own
    // applicationHeight(), and stored back in Config for the rest of the app to read.
    Config::setFONT_SIZE(fontSizeFor(Config::instance().applicationHeight()));
    defineStyles();
    SettingController::instance().loadConfigXML();
    AndroidExtension::instance().setVolumeLevel(0.5);
    // From here on handler_onAddedToStage lets the stage step through. If the stage is already
    // known, its event was turned away earlier, and the call below makes up for it.
    m_initialised = true;
    // The framework reports the stage before the initialisation ends.
    if (stage()) placedOnStage();
}

void Mosberin::defineStyles() {
    // The page text: the app's font (Andika) in its regular weight; size and
    // colour come from the play mode and the highlighting.
    rt::LabelStyle::instance().style(TextBlock::STYLE_NAME).bold = false;
}

void Mosberin::handler_onAddedToStage(rt::Event& e) {
    // An event that comes before initialisation is dropped, not queued; handler_onInitialize then
    // runs the stage step itself.
    if (e.target() != this || !m_initialised) return;
    placedOnStage();
}

void Mosberin::placedOnStage() {
    // Without this guard a second placing on the stage would add the key, activate and deactivate
    // listeners again and start the sessions twice.
    if (m_placedOnStage) return; // start-up runs once
    m_placedOnStage = true;
    stage()->setQuality("low");
    stage()->addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &Mosberin::handler_onKeyDown);
    auto& app = rt::NativeApplication::instance();
    app.addEventListener(rt::NativeApplication::DEACTIVATE, this, &Mosberin::handler_onDeactivate);
    app.addEventListener(rt::NativeApplication::ACTIVATE, this, &Mosberin::handler_onActivate);
    FlurryController::instance().flurryStartSession();
    AndroidExtension::instance().initOpenUDID();
    MoreAppsController::init(defaultMoreAppsPath());
    AndroidExtensionController::instance().startGoogleAnalyticSession(Config::instance().GOOGLE_ANALYTICS());
    AndroidExtensionController::instance().initAppbooster(Config::instance().APPBOOSTER_ID());
    AndroidExtension::instance().startMobileAppTracker(APP_TRACKER_ADVERTISER_ID(), APP_TRACKER_KEY());
    AndroidExtension::instance().stopSplashActivity(true);
    InstallApplicationController::instance().sendInstalledApps();
    // A repeat count of 1 makes the timer fire once. The member owns it, so it lives on after this
    // method returns; until it fires, going to the background leaves the music channel alone.
    m_musicControlTimer = std::make_unique<rt::Timer>(static_cast<double>(MUSIC_CONTROL_DELAY_MS), 1);
    m_musicControlTimer->addEventListener(rt::TimerEvent::TIMER, this, &Mosberin::handler_onMusicControlTimer);
    m_musicControlTimer->start();
}

void Mosberin::handler_onMusicControlTimer(rt::Event&) { m_musicControl = true; }

void Mosberin::handler_onCreationComplete(rt::Event& e) {
    if (e.target() != this) return;
    // Set before the cover is requested, so the deactivate and activate handlers already respond
    // while the view is being set.
    m_created = true;
    ViewController::instance().setView(ViewEnum::COVER);
}

void Mosberin::handler_onKeyDown(rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
    // Back ends the program with exit code 0 whichever view is showing; other keys are ignored
    // here.
    if (key && key->keyCode() == rt::KeyboardEvent::BACK) rt::NativeApplication::instance().exit(0);
}

void Mosberin::handler_onDeactivate(rt::Event&) {
    if (!m_created) return;
    auto& sound = SoundController::instance();
    // Index -1 means outside the book. Only there, with music enabled and the start-up delay over,
    // is the music channel removed; narration and sound effects are stopped in both cases.
    if (Book::instance().currentPageIndex() == -1 && sound.isMusicEnabled() && m_musicControl)
        sound.removeSoundChannel();
    NarratorController::instance().stop();
    SoundEffectController::instance().stop();
    SettingController::instance().setIsViewDeactivated(true);
}

void Mosberin::handler_onActivate(rt::Event&) {
    if (!m_created) return;
    // The same three conditions as on deactivation, so this branch answers the removal of the
    // channel. It does not start music directly but hands over to the view controller's
    // lock-screen timer.
    if (Book::instance().currentPageIndex() == -1 && SoundController::instance().isMusicEnabled() && m_musicControl)
        ViewController::instance().activateCheckingLockScreenTimer();
    SettingController::instance().setIsViewDeactivated(false);
}
