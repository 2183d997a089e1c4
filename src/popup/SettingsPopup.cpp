/*
 * Shows the settings as rows of switches, with an entry to the parent's area beside them. The
 * values live in the sound, text and config controllers, not here: a tap or swipe finds its row,
 * set() passes the new value to that row's setter, and the setter changes the controller, redraws
 * the switches through showValues() and saves the configuration. Taps turn a value round while
 * swipes set it by direction, and a flag in each row keeps one touch from doing both. The layout
 * scales design units to the popup's size.
 */
#include "popup/SettingsPopup.h"
#include "Config.h"
#include "controller/SettingController.h"
#include "controller/SoundController.h"
#include "controller/SoundEffectController.h"
#include "enum/EmbededResources.h"
#include "kar/controllers/TextController.h"
#include "popup/OurVoicePopup.h"
#include "popup/ParentalGate.h"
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
    // The height is a share of the application's and the width follows from the design's
    // proportions, so both layout scales start out equal.
    const double h = Config::instance().applicationHeight() * HEIGHT_OF_APPLICATION;
    setWidth(h * DESIGN_WIDTH / DESIGN_HEIGHT);
    setHeight(h);

    m_settingTemplate = std::make_shared<rt::Image>(EmbededResources::settingsTemplate());
    m_settingTemplate->setName("settingTemplate");
    m_settingTemplate->setPercentWidth(100);
    m_settingTemplate->setPercentHeight(100);
    addChild(m_settingTemplate);
    // Without Facebook support the plate, the word and the switch are hidden but still made, so
    // the places in m_rows stay the same and showValues() needs no special case.
    const bool facebook = rt::FacebookExtension::instance().isSupported();
    m_rememberPlate = std::make_shared<rt::Image>(rt::PictureLibrary::instance().load(REMEMBER_PLATE_PICTURE));
    m_rememberPlate->setName("rememberFacebookPlate");
    m_rememberPlate->setVisible(facebook);
    addChild(m_rememberPlate);

    // What differs from row to row; everything else is built alike in the loop below.
    struct Place {
        const char* group;
        const char* picture;
        const char* word;
        size_t column;
        double top;
    };
    // Must be in the order of Row, since rowOf() turns a place in m_rows straight into a Row. A
    // swapped pair would make one switch change the other's setting.
    const Place places[ROW_COUNT] = {
        {"musicBtnGroup", "music", "Music", 0, ROW_TOPS[0]},
        {"maleFemaleBtnGroup", "maleFemale", "Voice", 0, ROW_TOPS[1]},
        {"rememberFacebookBtnGroup", "rememberFacebook", "Remember login", 0, ROW_TOPS[2]},
        {"slowNarrationBtnGroup", "slowNarration", "Read slowly", 1, ROW_TOPS[0]},
        {"highlightBtnGroup", "highlight", "Highlight", 1, ROW_TOPS[1]},
    };
    const std::string tap = Config::instance().touchEventType();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        SwitchRow& row = m_rows[i];
        const Place& place = places[i];
        row.column = place.column;
        row.top = place.top;
        row.group = std::make_shared<rt::Group>();
        row.group->setName(place.group);
        // The whole plate takes taps, not only the switch picture.
        auto hitArea = std::make_shared<rt::Rect>(rt::Color::rgb(0x000000, 0));
        hitArea->setPercentWidth(100);
        hitArea->setPercentHeight(100);
        row.group->addChild(hitArea);
        row.picture = std::make_shared<rt::Image>();
        row.picture->setName(place.picture);
        row.group->addChild(row.picture);
        row.group->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &SettingsPopup::handler_onRowDown);
        row.group->addEventListener(tap, this, &SettingsPopup::handler_onRowTap);
        row.group->addEventListener(rt::TransformGestureEvent::GESTURE_SWIPE, this, &SettingsPopup::handler_onRowSwipe);
        // Watches the group and is owned by the row; its swipes arrive as the GESTURE_SWIPE event
        // listened for above.
        row.swipe = std::make_unique<rt::SwipeGesture>(row.group);
        row.word = std::make_shared<rt::Label>(place.word);
        row.word->setName(std::string(place.group) + "Word");
        row.word->setBold(true);
        row.word->setColor(rt::Color::rgb(WORD_COLOUR));
        // The word lies on the plate beside the switch, and must not catch the taps meant for the
        // row's group.
        row.word->setMouseEnabled(false);
        addChild(row.word);
        addChild(row.group);
    }
    m_rows[REMEMBER_FACEBOOK].group->setVisible(facebook);
    m_rows[REMEMBER_FACEBOOK].word->setVisible(facebook);
    m_ourVoiceEntry = std::make_shared<rt::Image>(rt::PictureLibrary::instance().load(OUR_VOICE_ENTRY_PICTURE));
    m_ourVoiceEntry->setName("btnOurVoice");
    m_ourVoiceEntry->addEventListener(tap, this, &SettingsPopup::handler_onOurVoiceEntry);
    addChild(m_ourVoiceEntry);
    m_ourVoiceWord = std::make_shared<rt::Label>("Our voice");
    m_ourVoiceWord->setName("btnOurVoiceWord");
    m_ourVoiceWord->setBold(true);
    m_ourVoiceWord->setColor(rt::Color::rgb(WORD_COLOUR));
    m_ourVoiceWord->setMouseEnabled(false);
    addChild(m_ourVoiceWord);
    m_closeButton = std::make_shared<rt::Image>(EmbededResources::closeSettingsBtn());
    m_closeButton->setName("closeButton");
    addChild(m_closeButton);
    // Comes last, as it sets the source of every row's picture and so needs all the rows built.
    showValues();
}

// Widths scale by kx and heights by k, so the parts stay on the card's art even if the popup is
// given other proportions than its design.
void SettingsPopup::updateDisplayList(double width, double height) {
    const double kx = width / DESIGN_WIDTH;
    const double k = height / DESIGN_HEIGHT;
    for (const auto& row : m_rows) {
        const double left = (COLUMN_LEFTS[row.column] + PLATE[0]) * kx;
        // row.top is a share of the popup's height, unlike PLATE and the switch sizes, which are
        // design units; hence height here and k below.
        const double switchTop = row.top * height;
        row.group->setPosition(left, switchTop + PLATE[1] * k);
        row.group->setWidth(PLATE[2] * kx);
        row.group->setHeight(PLATE[3] * k);
        row.picture->setWidth(SWITCH_WIDTH * kx);
        row.picture->setHeight(SWITCH_HEIGHT * k);
        // The picture sits inside the group, whose top is PLATE[1] * k away from the switch's.
        // Taking that off again puts the picture's top exactly at switchTop.
        row.picture->setPosition(SWITCH_LEFT * kx, -PLATE[1] * k);
        row.word->setFontSize(WORD_SIZE * k);
        row.word->setWidth(WORD_WIDTH * kx);
        // Centres one line of text on the switch: with LINE_HEIGHT 1.25 a font size of 40 counts
        // as 50 high, and half of what remains of the switch's height goes above it.
        row.word->setPosition(left + WORD_LEFT * kx, switchTop + (SWITCH_HEIGHT - WORD_SIZE * LINE_HEIGHT) * k / 2);
    }
    // Reaches 6 design units past the free place on each side: 6 off the left and top, and 12 more
    // in width and height.
    m_ourVoiceEntry->setPosition((FREE_PLACE[0] - 6) * kx, (FREE_PLACE[1] - 6) * k);
    m_ourVoiceEntry->setWidth((FREE_PLACE[2] + 12) * kx);
    m_ourVoiceEntry->setHeight((FREE_PLACE[3] + 12) * k);
    m_ourVoiceWord->setFontSize(WORD_SIZE * k);
    m_ourVoiceWord->setWidth(WORD_WIDTH * kx);
    // The free place is given by its plate, the rows by their switch. Taking PLATE[1] off gives
    // the top a switch would have here, so this word is centred in the same way as those of the
    // rows.
    m_ourVoiceWord->setPosition((FREE_PLACE[0] + WORD_LEFT) * kx,
                                (FREE_PLACE[1] - PLATE[1]) * k + (SWITCH_HEIGHT - WORD_SIZE * LINE_HEIGHT) * k / 2);
    m_rememberPlate->setPosition(REMEMBER_PLATE[0] * kx, REMEMBER_PLATE[1] * k);
    m_rememberPlate->setWidth(REMEMBER_PLATE[2] * kx);
    m_rememberPlate->setHeight(REMEMBER_PLATE[3] * k);
    // Uses the vertical scale for both sides, so the button stays square when kx and k differ.
    const double close = CLOSE_SIZE * k;
    m_closeButton->setWidth(close);
    m_closeButton->setHeight(close);
    // Centred across the popup, with its lower edge CLOSE_BOTTOM of the height above the bottom;
    // that constant is a share, not design units.
    m_closeButton->setPosition((width - close) / 2, height - CLOSE_BOTTOM * height - close);
    rt::Group::updateDisplayList(width, height);
}

// Reads each value from its controller anew, so calling it after a change is enough to bring the
// switches up to date. The voice row shows a male or female picture in place of on or off, which
// is why it is not in the loop.
void SettingsPopup::showValues() {
    m_rows[MUSIC].picture->setSource(SoundController::instance().isMusicEnabled() ? EmbededResources::settingOnBtn()
                                                                                   : EmbededResources::settingOffBtn());
    m_rows[VOICE].picture->setSource(TextController::instance().useMaleVoice() ? EmbededResources::settingMaleOnBtn()
                                                                               : EmbededResources::settingFemaleOnBtn());
    for (Row row : {REMEMBER_FACEBOOK, SLOW_NARRATION, HIGHLIGHT})
        m_rows[row].picture->setSource(value(row) ? EmbededResources::settingOnBtn() : EmbededResources::settingOffBtn());
}

void SettingsPopup::setMusic(bool on) {
    auto& music = SoundController::instance();
    if (on) {
        // Already on: the music plays on, not restarted.
        if (!music.isMusicEnabled()) music.resumeMusic();
    } else {
        // Not guarded like the branch above: switching off calls stopMusic() even when the music
        // is off already.
        music.stopMusic();
    }
    showValues();
    SettingController::instance().saveConfigXML();
}

// True is the male voice and false the female; value() and set() use the same meaning for the
// VOICE row.
void SettingsPopup::setVoice(bool male) {
    TextController::instance().setUseMaleVoice(male);
    showValues();
    SettingController::instance().saveConfigXML();
}

// Changes only the stored choice, and nothing here logs in or out.
void SettingsPopup::setRememberFacebook(bool remember) {
    Config::instance().setIsRememberFacebookLogin(remember);
    showValues();
    SettingController::instance().saveConfigXML();
}

void SettingsPopup::setSlowNarration(bool slow) {
    // The page being read keeps its speed; the next page opened takes this one.
    TextController::instance().setUseSlowNarration(slow);
    showValues();
    SettingController::instance().saveConfigXML();
}

void SettingsPopup::setHighlight(bool on) {
    TextController::instance().setIsHighlightEnabled(on);
    showValues();
    SettingController::instance().saveConfigXML();
}

// The one place that maps a row to its present value, shared by showValues() for three of the rows
// and by the tap handler for all. ROW_COUNT is only the number of rows and falls through to false.
bool SettingsPopup::value(Row row) const {
    switch (row) {
    case MUSIC: return SoundController::instance().isMusicEnabled();
    case VOICE: return TextController::instance().useMaleVoice();
    case REMEMBER_FACEBOOK: return Config::instance().isRememberFacebookLogin();
    case SLOW_NARRATION: return TextController::instance().useSlowNarration();
    case HIGHLIGHT: return TextController::instance().isHighlightEnabled();
    case ROW_COUNT: break;
    }
    return false;
}

// The counterpart of value(): a setting added to Row needs a case in both. The setters save each
// time, even if the value was the same before.
void SettingsPopup::set(Row row, bool v) {
    switch (row) {
    case MUSIC: setMusic(v); break;
    case VOICE: setVoice(v); break;
    case REMEMBER_FACEBOOK: setRememberFacebook(v); break;
    case SLOW_NARRATION: setSlowNarration(v); break;
    case HIGHLIGHT: setHighlight(v); break;
    case ROW_COUNT: break;
    }
}

// Goes by currentTarget, the group the listener is on, whichever of its children was touched. An
// event from elsewhere would count as MUSIC, so the row handlers must be attached to row groups
// only.
SettingsPopup::Row SettingsPopup::rowOf(const rt::Event& e) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (e.currentTarget() == m_rows[i].group.get()) return static_cast<Row>(i);
    return MUSIC;
}

// A new touch starts clean. Without this, a swipe that was not followed by a tap would leave the
// flag set, and the next real tap would be swallowed.
void SettingsPopup::handler_onRowDown(rt::MouseEvent& e) { m_rows[rowOf(e)].swiped = false; }

void SettingsPopup::handler_onRowTap(rt::Event& e) {
    const Row row = rowOf(e);
    // The touch that made a swipe can end in a tap as well. A swipe to the right would switch the
    // row on and that tap would switch it straight off again, so one tap after a swipe is used up
    // here.
    if (m_rows[row].swiped) {
        m_rows[row].swiped = false;
        return;
    }
    set(row, !value(row));
}

void SettingsPopup::handler_onRowSwipe(rt::TransformGestureEvent& e) {
    const Row row = rowOf(e);
    // Set before the value changes, so that the tap that may follow is ignored. The direction
    // decides, not the present value: to the right is on, or the male voice in the voice row, and
    // a second swipe the same way changes nothing.
    m_rows[row].swiped = true;
    set(row, e.offsetX() > 0);
}

// The parent's area is for adults: the gate first, as for every way out.
void SettingsPopup::handler_onOurVoiceEntry(rt::Event&) {
    SoundEffectController::instance().playClick();
    // The callback captures nothing, so it does not depend on this popup still being there when
    // the gate is answered. The gate has already been removed when it runs, and with the gate
    // switched off it runs at once.
    ParentalGate::ask([] { OurVoicePopup::open(); });
}
