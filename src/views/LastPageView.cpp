/*
 * Builds the closing page at fixed frame coordinates, fits that frame to the view on each layout
 * pass, and turns taps into gated links or a return to the cover. The constructor makes the
 * pictures, but their tap listeners wait for creation to complete. From then on each return to the
 * stage sets the background again. The four link handlers differ in address and labels alone and
 * meet in openLink, which holds back the opening and the counting until the parental gate calls
 * back. Home passes no gate.
 */
#include "views/LastPageView.h"
#include <algorithm>
#include "Config.h"
#include "DeploymentSettings.h"
#include "component/book/Book.h"
#include "controller/AchievementController.h"
#include "controller/AndroidExtensionController.h"
#include "controller/BannersController.h"
#include "controller/SettingController.h"
#include "controls/Banner.h"
#include "enum/BannerEnum.h"
#include "controller/FlurryController.h"
#include "controller/SoundEffectController.h"
#include "controller/ViewController.h"
#include "enum/AchievementsEnum.h"
#include "enum/EmbededResources.h"
#include "enum/GoogleAnalyticsEventType.h"
#include "enum/ViewEnum.h"
#include "popup/ParentalGate.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/HorizontalLayout.h"

LastPageView::LastPageView() {
    setName("lastView");
    // The controls' frame counts at its design size in the layout; scaled,
    // it never holds the view wider or higher than the application.
    setMinWidth(0);
    setMinHeight(0);
    m_btmBackground = std::make_shared<rt::Image>();
    m_btmBackground->setName("btmBackground");
    m_btmBackground->setScaleMode(rt::Image::ZOOM);
    m_btmBackground->setPercentWidth(100);
    m_btmBackground->setPercentHeight(100);
    addChild(m_btmBackground);

    m_controls = std::make_shared<rt::Group>();
    m_controls->setName("lastPageControls");
    m_controls->setWidth(FRAME_WIDTH);
    m_controls->setHeight(FRAME_HEIGHT);
    addChild(m_controls);
    m_btnHome = control("btnHome", EmbededResources::homeImage(), 50, 50, 120, 120);
    m_quilvaneFlag = control("quilvaneFlag", EmbededResources::quilvaneFlagBitmap(), 190, 40, 110, 132);
    // Only a picture: it gets no tap listener, and with the mouse off it is no target for taps
    // either.
    m_quilvaneFlag->setMouseEnabled(false);
    m_webSite = control("webSite", EmbededResources::quilvane(), 1150, 50, 120, 120);
    m_twitter = control("twitter", EmbededResources::twitter(), 1290, 50, 120, 120);
    m_facebook = control("facebook", EmbededResources::facebook(), 1430, 50, 120, 120);
    m_grpFull = std::make_shared<rt::Group>();
    m_grpFull->setName("grpFull");
    // Right-aligned, so the rate-and-review button keeps its place whether
    // the more-apps banner beside it shows or not.
    auto rightAligned = std::make_shared<rt::HorizontalLayout>();
    rightAligned->setHorizontalAlign("right");
    rightAligned->setGap(30);
    m_grpFull->setLayout(rightAligned);
    // The group ends at x = 1550, level with the Facebook button above it (1430 + 120). Its left
    // edge is 1550 - 640 = 910, and the contents need 240 + 30 + 340 = 610 of the 640, so both fit
    // with 30 to spare.
    m_grpFull->setPosition(1550 - GRP_FULL_WIDTH, 190);
    m_grpFull->setWidth(GRP_FULL_WIDTH);
    m_grpFull->setHeight(120);
    m_retellAndReviewFull = std::make_shared<rt::Image>(EmbededResources::reteAndReview());
    m_retellAndReviewFull->setName("retellAndReviewFull");
    m_retellAndReviewFull->setWidth(340);
    m_retellAndReviewFull->setHeight(120);
    m_moreAppsLastPageFull = std::make_shared<Banner>();
    m_moreAppsLastPageFull->setName("moreAppsLastPageFull");
    m_moreAppsLastPageFull->setWidth(240);
    m_moreAppsLastPageFull->setHeight(120);
    m_moreAppsLastPageFull->setBannerImage(SettingController::instance().backBannerImage());
    m_moreAppsLastPageFull->setBannerId(BannerEnum::LAST_PAGE);
    // The order of adding is the order from left to right: the banner takes 940 to 1180 and the
    // button 1210 to 1550. Swapped, the button would move whenever the banner leaves the layout.
    m_grpFull->addChild(m_moreAppsLastPageFull);
    m_grpFull->addChild(m_retellAndReviewFull);
    m_controls->addChild(m_grpFull);

    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &LastPageView::handler_onCreationComplete);
    addEventListener(rt::DisplayEvent::ADDED_TO_STAGE, this, &LastPageView::handler_onAddedToStage);
}

// Makes one picture and adds it to the controls frame, not to the view, so x, y, w and h are in
// frame units and scale with it. Later calls lie above earlier ones.
rt::ImagePtr LastPageView::control(const char* name, rt::PictureSourcePtr picture, double x, double y, double w,
                                   double h) {
    auto image = std::make_shared<rt::Image>(std::move(picture));
    image->setName(name);
    image->setPosition(x, y);
    image->setWidth(w);
    image->setHeight(h);
    m_controls->addChild(image);
    return image;
}

void LastPageView::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    // The smaller ratio wins, so the whole frame fits and the spare room is split evenly on the
    // other axis. In a view of 1920 x 1080 the ratios are 1.2 and 1.08: the scale is 1.08, the
    // frame is 1728 wide, and it sits at x = 96, y = 0.
    const double scale = std::min(width / FRAME_WIDTH, height / FRAME_HEIGHT);
    m_controls->setScale(scale);
    m_controls->setPosition((width - FRAME_WIDTH * scale) / 2, (height - FRAME_HEIGHT * scale) / 2);
}

void LastPageView::showBackground() {
    m_btmBackground->setSource(EmbededResources::lastPageBitmap());
    m_grpFull->setVisible(true);
    m_grpFull->setIncludeInLayout(true);
}

void LastPageView::handler_onCreationComplete(rt::Event& e) {
    // Events of children can reach this listener too; without the test the buttons could be wired
    // on a child's event.
    if (e.target() != this) return;
    const std::string tap = Config::instance().touchEventType();
    m_facebook->addEventListener(tap, this, &LastPageView::handler_onFacebook);
    m_twitter->addEventListener(tap, this, &LastPageView::handler_onTwitter);
    m_webSite->addEventListener(tap, this, &LastPageView::handler_onWebSite);
    m_retellAndReviewFull->addEventListener(tap, this, &LastPageView::handler_onRateAndReview);
    m_btnHome->addEventListener(tap, this, &LastPageView::handler_onHome);
    showBackground();
    // Until this is set, handler_onAddedToStage leaves the background alone, because this handler
    // shows it itself.
    m_creationCompleted = true;
}

void LastPageView::handler_onAddedToStage(rt::Event& e) {
    if (e.target() != this) return;
    if (m_creationCompleted) showBackground();
    // Outside the test above, so the first showing is checked as well as the later ones.
    AchievementController::instance().checkAchievement(AchievementsEnum::instance().READ_MYSELF);
}

// The click sounds at the tap, before the gate is answered. The strings are captured by copy
// because the parameters may refer to temporaries of the calling handler, which are gone if the
// gate answers after openLink has returned.
void LastPageView::openLink(const std::string& address, const std::string& flurryEvent, const std::string& category,
                            const std::string& label) {
    SoundEffectController::instance().playClick();
    // Counted only when an adult goes on: a child stopped at the gate went nowhere.
    ParentalGate::ask([address, flurryEvent, category, label] {
        // Only the opening depends on the address: with an empty one, both counters below still
        // run once the gate is passed.
        if (!address.empty()) rt::UrlOpener::instance().open(address);
        FlurryController::instance().flurryLogEvent(flurryEvent);
        AndroidExtensionController::instance().trackGAEvent(category, label);
    });
}

void LastPageView::handler_onFacebook(rt::Event&) {
    openLink(DeploymentSettings::instance().get(DeploymentSettings::FACEBOOK_PAGE_URL), "Going to Facebook",
             GoogleAnalyticsEventType::NAVIGATION, "Last page: Facebook");
}

void LastPageView::handler_onTwitter(rt::Event&) {
    openLink(DeploymentSettings::instance().get(DeploymentSettings::TWITTER_PAGE_URL), "Going to Twitter",
             GoogleAnalyticsEventType::NAVIGATION, "Last page: Twitter");
}

void LastPageView::handler_onWebSite(rt::Event&) {
    openLink(DeploymentSettings::instance().get(DeploymentSettings::WEB_SITE_URL), "Going to Quilvane ",
             GoogleAnalyticsEventType::NAVIGATION, "Last page: Website");
}

// Unlike the other three links, the address comes from the banners controller, and the Flurry
// event begins with the target market, so counts can be told apart by market.
void LastPageView::handler_onRateAndReview(rt::Event&) {
    openLink(BannersController::getRateAndReviewTarget(),
             std::string(Config::TARGET_MARKET) + ": Click on purchase full version",
             GoogleAnalyticsEventType::PURCHASES, "Last page: Rate and review");
}

// Stays inside the application, so there is no gate and nothing is counted. The book is put back
// to its default state before the cover is chosen.
void LastPageView::handler_onHome(rt::Event&) {
    Book::instance().setDefaultState();
    ViewController::instance().setView(ViewEnum::COVER);
    SoundEffectController::instance().playClick();
}
