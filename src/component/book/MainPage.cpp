/*
 * Builds the cover picture and, above it, a menu group whose children are placed in fixed design
 * units. The constructor creates all the controls; the group alone is then scaled on
 * initialisation and centred on each layout pass, so no control has to know the real screen size.
 * Positions come from the layout tables, and the same HD choice as the book's picks the cover
 * picture. The page sets up the controls but handles no taps itself.
 */
#include "component/book/MainPage.h"
#include <algorithm>
#include "Config.h"
#include "component/book/Book.h"
#include "controller/SoundController.h"
#include "controller/SettingController.h"
#include "controls/Banner.h"
#include "controls/GoOnButton.h"
#include "enum/BannerEnum.h"
#include "enum/EmbededResources.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/HorizontalLayout.h"

// The constructor picks entries by index, so their order must not change. The four large buttons
// are 140 units apart and 120 high, which leaves gaps of 20; the settings button ends at x = 1550
// like them, and the booster is centred on the same height, y = 120, as the settings button.
const std::array<MainPage::MenuControl, 6> MainPage::MENU_LAYOUT = {{
    {"btnAutoplay", 1070, 250, 480, 120},
    {"btnListenAndPlay", 1070, 390, 480, 120},
    {"btnReadMyself", 1070, 530, 480, 120},
    {"btnActivity", 1070, 670, 480, 120},
    {"btnSettings", 1430, 60, 120, 120},
    {"containerappBooster", 1295, 65, 110, 110},
}};
// Ends at x = 1480 and y = 965, inside the 1600 x 1000 menu area and below the last large button,
// which ends at y = 790.
const MainPage::MenuControl MainPage::MORE_APPS_PLACE = {"moreApps", 1180, 815, 300, 150};
// The size comes from the button's own frame constants, so its art is laid out at its design size
// before the menu is scaled.
const MainPage::MenuControl MainPage::GO_ON_PLACE = {"btnGoOn", 700, 250, GoOnButton::FRAME_WIDTH, GoOnButton::FRAME_HEIGHT};

MainPage::MainPage() {
    setName("mainPage");
    // The menu counts at its design size in the layout; scaled, it never
    // holds the cover wider or higher than the application.
    setMinWidth(0);
    setMinHeight(0);
    // Asking the book for the HD choice creates it if this is its first use, which also reads the
    // page scripts.
    m_cover = std::make_shared<rt::Image>(Book::instance().isHD() ? EmbededResources::FIRST_SCREEN_BACKGROUND_HD()
                                                                  : EmbededResources::FIRST_SCREEN_BACKGROUND());
    m_cover->setName("cover");
    m_cover->setScaleMode(rt::Image::ZOOM);
    m_cover->setPercentWidth(100);
    m_cover->setPercentHeight(100);
    // Added before the menu group so that the picture lies beneath the controls.
    addChild(m_cover);

    // Has to exist before the first menuImage call, which adds its picture to this group.
    m_mainMenuScaleGroup = std::make_shared<rt::Group>();
    m_mainMenuScaleGroup->setName("mainMenuScaleGroup");
    m_mainMenuScaleGroup->setWidth(MENU_WIDTH);
    m_mainMenuScaleGroup->setHeight(MENU_HEIGHT);
    addChild(m_mainMenuScaleGroup);
    m_btnAutoplay = menuImage(MENU_LAYOUT[0], EmbededResources::autoplayBitmap());
    m_btnListenAndPlay = menuImage(MENU_LAYOUT[1], EmbededResources::listenPlayBitmap());
    m_btnReadMyself = menuImage(MENU_LAYOUT[2], EmbededResources::readMyselfBitmap());
    m_btnActivity = menuImage(MENU_LAYOUT[3], EmbededResources::activityBitmap());
    m_btnSettings = menuImage(MENU_LAYOUT[4], EmbededResources::settingsBtn());

    // The app-booster button starts inactive: its inactive picture, no count.
    const MenuControl& booster = MENU_LAYOUT[5];
    m_containerappBooster = std::make_shared<rt::Group>();
    m_containerappBooster->setName(booster.name);
    m_containerappBooster->setPosition(booster.x, booster.y);
    m_containerappBooster->setWidth(booster.width);
    m_containerappBooster->setHeight(booster.height);
    m_btnAppBoster = std::make_shared<rt::Image>(EmbededResources::AppBoosterNotActiveBtn());
    m_btnAppBoster->setName("btnAppBoster");
    m_btnAppBoster->setPercentWidth(100);
    m_btnAppBoster->setPercentHeight(100);
    m_containerappBooster->addChild(m_btnAppBoster);
    // The badge is a small group of its own so that its layout can keep the count centred whatever
    // the length of the text. It is added after the button picture and so is drawn over it.
    auto badge = std::make_shared<rt::Group>();
    auto centred = std::make_shared<rt::HorizontalLayout>();
    centred->setHorizontalAlign("center");
    centred->setVerticalAlign("middle");
    badge->setLayout(centred);
    badge->setPosition(BADGE_X, BADGE_Y);
    badge->setWidth(BADGE_SIZE);
    badge->setHeight(BADGE_SIZE);
    // Lets a tap on the badge reach the booster button instead of ending at the count.
    badge->setMouseEnabled(false);
    m_lblAppBooster = std::make_shared<rt::Label>();
    m_lblAppBooster->setName("lblAppBooster");
    m_lblAppBooster->setFontSize(26);
    m_lblAppBooster->setBold(true);
    m_lblAppBooster->setColor(rt::Color::rgb(0xFFFFFF));
    badge->addChild(m_lblAppBooster);
    m_containerappBooster->addChild(badge);
    m_mainMenuScaleGroup->addChild(m_containerappBooster);

    // The more-apps banner starts from the picture it kept last (or the packaged one).
    const MenuControl& moreApps = MORE_APPS_PLACE;
    m_moreApps = std::make_shared<Banner>();
    m_moreApps->setName(moreApps.name);
    m_moreApps->setPosition(moreApps.x, moreApps.y);
    m_moreApps->setWidth(moreApps.width);
    m_moreApps->setHeight(moreApps.height);
    // The picture comes from the settings, which the application loads during its initialisation,
    // before it asks for the cover view.
    m_moreApps->setBannerImage(SettingController::instance().coverBannerImage());
    m_moreApps->setBannerId(BannerEnum::MAIN_PAGE);
    m_mainMenuScaleGroup->addChild(m_moreApps);

    m_btnGoOn = std::make_shared<GoOnButton>();
    m_btnGoOn->setPosition(GO_ON_PLACE.x, GO_ON_PLACE.y);
    m_btnGoOn->setWidth(GO_ON_PLACE.width);
    m_btnGoOn->setHeight(GO_ON_PLACE.height);
    // Hidden from the start; the place and size are set anyway, so showing it later needs only the
    // visible flag.
    m_btnGoOn->setVisible(false);
    m_mainMenuScaleGroup->addChild(m_btnGoOn);

    addEventListener(rt::ComponentEvent::INITIALIZE, this, &MainPage::handler_onInitialize);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &MainPage::handler_onCreationComplete);
}

// Places the picture in menu units, names it after its table entry and adds it to the menu group.
// Later calls are drawn above earlier ones.
rt::ImagePtr MainPage::menuImage(const MenuControl& place, rt::PictureSourcePtr picture) {
    auto image = std::make_shared<rt::Image>(std::move(picture));
    image->setName(place.name);
    image->setPosition(place.x, place.y);
    image->setWidth(place.width);
    image->setHeight(place.height);
    m_mainMenuScaleGroup->addChild(image);
    return image;
}

void MainPage::handler_onInitialize(rt::Event& e) {
    if (e.target() != this) return;
    const auto& config = Config::instance();
    // The smaller ratio makes the whole menu fit. For 1024 x 768 the ratios are 0.64 and 0.768, so
    // the scale is 0.64 and the menu covers 1024 x 640. The division is in floating point because
    // the menu constants are doubles.
    m_mainMenuScaleGroup->setScale(std::min(config.applicationWidth() / MENU_WIDTH,
                                            config.applicationHeight() / MENU_HEIGHT));
}

void MainPage::handler_onCreationComplete(rt::Event& e) {
    // Tied to this page's own completion, so the music does not start while the cover is still
    // being built.
    if (e.target() == this) SoundController::instance().startMusic();
}

// The base layout runs first, because the position set here has to be the last word. Half of the
// space left over goes on each side: at 1024 x 768 with scale 0.64 the menu lies at x = 0 and y =
// (768 - 640) / 2 = 64. The scale itself is not changed here.
void MainPage::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    const double scale = m_mainMenuScaleGroup->scaleX();
    m_mainMenuScaleGroup->setPosition((width - MENU_WIDTH * scale) / 2, (height - MENU_HEIGHT * scale) / 2);
}
