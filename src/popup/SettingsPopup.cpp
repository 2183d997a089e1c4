#include "popup/SettingsPopup.h"
#include "Config.h"
#include "controller/SettingController.h"
#include "controller/SoundController.h"
#include "enum/EmbededResources.h"
#include "kar/controllers/TextController.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/native/FacebookExtension.h"
#include "runtime/ui/Rect.h"

namespace {
// The card's brown, as its outlines.
constexpr unsigned WORD_COLOUR = 0x6B4A2B;
// A line of text is about this many times its font size high.
constexpr double LINE_HEIGHT = 1.25;
}

SettingsPopup::SettingsPopup() {
    setName("settingsPopup");
    const double h = Config::instance().applicationHeight() * HEIGHT_OF_APPLICATION;
    setWidth(h * DESIGN_WIDTH / DESIGN_HEIGHT);
    setHeight(h);

    m_settingTemplate = std::make_shared<rt::Image>(EmbededResources::settingsTemplate());
    m_settingTemplate->setName("settingTemplate");
    m_settingTemplate->setPercentWidth(100);
    m_settingTemplate->setPercentHeight(100);
    addChild(m_settingTemplate);
    const bool facebook = rt::FacebookExtension::instance().isSupported();
    m_rememberPlate = std::make_shared<rt::Image>(rt::PictureLibrary::instance().load(REMEMBER_PLATE_PICTURE));
    m_rememberPlate->setName("rememberFacebookPlate");
    m_rememberPlate->setVisible(facebook);
    addChild(m_rememberPlate);

    const char* groups[] = {"musicBtnGroup", "maleFemaleBtnGroup", "rememberFacebookBtnGroup"};
    const char* pictures[] = {"music", "maleFemale", "rememberFacebook"};
    const char* words[] = {"Music", "Voice", "Remember login"};
    const std::string tap = Config::instance().touchEventType();
    for (int i = 0; i < 3; ++i) {
        SwitchRow& row = m_rows[static_cast<size_t>(i)];
        row.group = std::make_shared<rt::Group>();
        row.group->setName(groups[i]);
        // The whole row takes taps, not only the switch picture.
        auto hitArea = std::make_shared<rt::Rect>(rt::Color::rgb(0x000000, 0));
        hitArea->setPercentWidth(100);
        hitArea->setPercentHeight(100);
        row.group->addChild(hitArea);
        row.picture = std::make_shared<rt::Image>();
        row.picture->setName(pictures[i]);
        row.group->addChild(row.picture);
        row.group->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SettingsPopup::handler_onRowDown);
        row.group->addEventListener(tap, this, &SettingsPopup::handler_onRowTap);
        row.group->addEventListener(rt::TransformGestureEvent::GESTURE_SWIPE, this, &SettingsPopup::handler_onRowSwipe);
        row.swipe = std::make_unique<rt::SwipeGesture>(row.group);
        row.word = std::make_shared<rt::Label>(words[i]);
        row.word->setName(std::string(groups[i]) + "Word");
        row.word->setBold(true);
        row.word->setColor(rt::Color::rgb(WORD_COLOUR));
        row.word->setMouseEnabled(false);
        addChild(row.word);
        addChild(row.group);
    }
    m_rows[REMEMBER_FACEBOOK].group->setVisible(facebook);
    m_rows[REMEMBER_FACEBOOK].word->setVisible(facebook);
    m_closeButton = std::make_shared<rt::Image>(EmbededResources::closeSettingsBtn());
    m_closeButton->setName("closeButton");
    addChild(m_closeButton);
    showValues();
}

void SettingsPopup::updateDisplayList(double width, double height) {
    const double k = height / DESIGN_HEIGHT;
    const double s = SWITCH_WIDTH * width / DESIGN_WIDTH;
    const double m = MARGIN * width;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const auto& row = m_rows[i];
        row.group->setWidth(2 * s);
        row.group->setHeight(SWITCH_HEIGHT * k);
        row.group->setPosition(width - (m - s / 2) - 2 * s, ROW_TOPS[i] * height);
        row.picture->setWidth(s);
        row.picture->setHeight(SWITCH_HEIGHT * k);
        row.picture->setPosition(s / 2, 0);
        row.word->setFontSize(WORD_SIZE * k);
        row.word->setWidth(WORD_WIDTH * k);
        row.word->setPosition(WORD_LEFT * width / DESIGN_WIDTH,
                              ROW_TOPS[i] * height + (SWITCH_HEIGHT - WORD_SIZE * LINE_HEIGHT) * k / 2);
    }
    const double kx = width / DESIGN_WIDTH;
    m_rememberPlate->setPosition(REMEMBER_PLATE[0] * kx, REMEMBER_PLATE[1] * k);
    m_rememberPlate->setWidth(REMEMBER_PLATE[2] * kx);
    m_rememberPlate->setHeight(REMEMBER_PLATE[3] * k);
    const double close = CLOSE_SIZE * k;
    m_closeButton->setWidth(close);
    m_closeButton->setHeight(close);
    m_closeButton->setPosition((width - close) / 2, height - CLOSE_BOTTOM * height - close);
    rt::Group::updateDisplayList(width, height);
}

void SettingsPopup::showValues() {
    m_rows[MUSIC].picture->setSource(SoundController::instance().isMusicEnabled() ? EmbededResources::settingOnBtn()
                                                                                   : EmbededResources::settingOffBtn());
    m_rows[VOICE].picture->setSource(TextController::instance().useMaleVoice() ? EmbededResources::settingMaleOnBtn()
                                                                               : EmbededResources::settingFemaleOnBtn());
    m_rows[REMEMBER_FACEBOOK].picture->setSource(Config::instance().isRememberFacebookLogin()
                                                     ? EmbededResources::settingOnBtn()
                                                     : EmbededResources::settingOffBtn());
}

void SettingsPopup::setMusic(bool on) {
    auto& music = SoundController::instance();
    if (on) {
        // Already on: the music plays on, not restarted.
        if (!music.isMusicEnabled()) music.resumeMusic();
    } else {
        music.stopMusic();
    }
    showValues();
    SettingController::instance().saveConfigXML();
}

void SettingsPopup::setVoice(bool male) {
    TextController::instance().setUseMaleVoice(male);
    showValues();
    SettingController::instance().saveConfigXML();
}

void SettingsPopup::setRememberFacebook(bool remember) {
    Config::instance().setIsRememberFacebookLogin(remember);
    showValues();
    SettingController::instance().saveConfigXML();
}

bool SettingsPopup::value(Row row) const {
    switch (row) {
    case MUSIC: return SoundController::instance().isMusicEnabled();
    case VOICE: return TextController::instance().useMaleVoice();
    case REMEMBER_FACEBOOK: return Config::instance().isRememberFacebookLogin();
    }
    return false;
}

void SettingsPopup::set(Row row, bool v) {
    switch (row) {
    case MUSIC: setMusic(v); break;
    case VOICE: setVoice(v); break;
    case REMEMBER_FACEBOOK: setRememberFacebook(v); break;
    }
}

SettingsPopup::Row SettingsPopup::rowOf(const rt::Event& e) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (e.currentTarget() == m_rows[i].group.get()) return static_cast<Row>(i);
    return MUSIC;
}

void SettingsPopup::handler_onRowDown(rt::MouseEvent& e) { m_rows[rowOf(e)].swiped = false; }

void SettingsPopup::handler_onRowTap(rt::Event& e) {
    const Row row = rowOf(e);
    if (m_rows[row].swiped) {
        m_rows[row].swiped = false;
        return;
    }
    set(row, !value(row));
}

void SettingsPopup::handler_onRowSwipe(rt::TransformGestureEvent& e) {
    const Row row = rowOf(e);
    m_rows[row].swiped = true;
    set(row, e.offsetX() > 0);
}
