#pragma once
#include <array>
#include <memory>
#include "interfaces/IPopup.h"
#include "runtime/core/Event.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/SwipeGesture.h"
#include "runtime/ui/TransformGestureEvent.h"

// The settings: the music switch, the narrator's voice, the slower reading,
// the highlight of the words being read and whether the Facebook login is
// remembered. Every change takes effect at once and the whole settings file
// is written after it, also when the value stays.
//
// The card has two columns of three rows, each row a plate with its picture
// and a short word for the parent at the left and its switch at the right:
// music, voice and the remembered login on the left, the slower reading and
// the highlight on the right, whose third place (FREE_PLACE) is kept for
// one more entry. The whole plate takes taps; a tap sets the opposite
// value, a horizontal swipe sets true to the right and false otherwise (for
// the voice, true is the male narrator). A swipe that ends on the row is not
// also taken as a tap.
//
// The card is 0.86 of the application's height high, in the proportions of
// its 1040 x 700 design; rows and the close button are laid out by fractions
// of the popup's size, so they fit whatever the art set. The remembered
// login row (its own plate and picture) is shown only where Facebook is
// supported: on the desktop it would switch nothing.
class SettingsPopup : public rt::Group, public IPopup {
public:
    static constexpr double DESIGN_WIDTH = 1040, DESIGN_HEIGHT = 700;
    static constexpr double SWITCH_WIDTH = 160, SWITCH_HEIGHT = 76, CLOSE_SIZE = 72;
    static constexpr double HEIGHT_OF_APPLICATION = 0.86;
    static constexpr std::array<double, 3> ROW_TOPS = {0.288, 0.517, 0.737};
    static constexpr double CLOSE_BOTTOM = 0.019;
    // A row's plate in design units, from its column's left edge and its
    // switch's top: left, top, width, height; the columns' left edges.
    static constexpr std::array<double, 4> PLATE = {28, -12, 484, 100};
    static constexpr std::array<double, 2> COLUMN_LEFTS = {0, 500};
    // In the plate: the switch's left, the words' box (left, width, size).
    static constexpr double SWITCH_LEFT = 312, WORD_LEFT = 132, WORD_WIDTH = 176, WORD_SIZE = 28;
    // The place left free on the card for one more row or button (the right
    // column's third row): left, top, width, height in design units.
    static constexpr std::array<double, 4> FREE_PLACE = {500 + 28, 0.737 * 700 - 12, 484, 100};
    // The row that opens the parent's area (behind the gate), in the free
    // place: its picture is the plate with a margin of 6 for the outline.
    static constexpr const char* OUR_VOICE_ENTRY_PICTURE = "app:/assets/images/pictures/parentsarea/ourVoiceEntryRow.svg";
    static constexpr const char* REMEMBER_PLATE_PICTURE = "app:/assets/images/pictures/screens/settingsRememberRow.svg";
    // The remembered-login row's picture: its plate with a margin of 6 for the outline.
    static constexpr std::array<double, 4> REMEMBER_PLATE = {22, 0.737 * 700 - 18, 496, 112};

    enum Row { MUSIC, VOICE, REMEMBER_FACEBOOK, SLOW_NARRATION, HIGHLIGHT, ROW_COUNT };

    SettingsPopup();

    rt::DisplayObjectPtr closeButton() const override { return m_closeButton; }
    const rt::GroupPtr& rowGroup(Row row) const { return m_rows[row].group; }
    const rt::ImagePtr& rowPicture(Row row) const { return m_rows[row].picture; }
    const rt::LabelPtr& rowWord(Row row) const { return m_rows[row].word; }
    const rt::ImagePtr& ourVoiceEntry() const { return m_ourVoiceEntry; }

    // The rows' effects: the value's picture, the value given to its owner, the settings saved.
    void setMusic(bool on);
    void setVoice(bool male);
    void setRememberFacebook(bool remember);
    void setSlowNarration(bool slow);
    void setHighlight(bool on);

protected:
    void updateDisplayList(double width, double height) override;

private:
    struct SwitchRow {
        rt::GroupPtr group;
        rt::ImagePtr picture;
        rt::LabelPtr word;
        std::unique_ptr<rt::SwipeGesture> swipe;
        bool swiped = false;
        size_t column = 0;
        double top = 0; // a fraction of the height
    };

    void showValues();
    void set(Row row, bool value);
    bool value(Row row) const;
    Row rowOf(const rt::Event& e) const;
    void handler_onRowDown(rt::MouseEvent& e);
    void handler_onRowTap(rt::Event& e);
    void handler_onRowSwipe(rt::TransformGestureEvent& e);
    void handler_onOurVoiceEntry(rt::Event& e);

    rt::ImagePtr m_settingTemplate;
    rt::ImagePtr m_rememberPlate;
    std::array<SwitchRow, ROW_COUNT> m_rows;
    rt::ImagePtr m_ourVoiceEntry;
    rt::LabelPtr m_ourVoiceWord;
    rt::ImagePtr m_closeButton;
};
