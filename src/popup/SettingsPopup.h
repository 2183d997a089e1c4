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

// The settings: the music switch, the narrator's voice and whether the
// Facebook login is remembered. Every change takes effect at once and the
// whole settings file is written after it, also when the value stays.
//
// Each row is a group twice as wide as its switch picture, so a finger
// finds it; a tap sets the opposite value, a horizontal swipe sets true to
// the right and false otherwise (for the voice, true is the male narrator).
// A swipe that ends on the row is not also taken as a tap.
//
// The card is 0.86 of the application's height high, in the proportions of
// its 600 x 700 design; rows and the close button are laid out by fractions
// of the popup's size, so they fit whatever the art set. Beside each row's
// picture a short word tells the parent what it is. The remembered login
// row (its own plate and picture) is shown only where Facebook is
// supported: on the desktop it would switch nothing.
class SettingsPopup : public rt::Group, public IPopup {
public:
    static constexpr double DESIGN_WIDTH = 600, DESIGN_HEIGHT = 700;
    static constexpr double SWITCH_WIDTH = 160, SWITCH_HEIGHT = 76, CLOSE_SIZE = 72;
    static constexpr double HEIGHT_OF_APPLICATION = 0.86;
    static constexpr double MARGIN = 0.079;
    static constexpr std::array<double, 3> ROW_TOPS = {0.288, 0.517, 0.737};
    static constexpr double CLOSE_BOTTOM = 0.019;
    // The words' box in design units: from the row picture to the switch.
    static constexpr double WORD_LEFT = 170, WORD_WIDTH = 200, WORD_SIZE = 30;
    // The remembered-login row's plate: left, top, width, height in design units.
    static constexpr std::array<double, 4> REMEMBER_PLATE = {22, 0.737 * 700 - 18, 556, 112};
    static constexpr const char* REMEMBER_PLATE_PICTURE = "app:/assets/images/pictures/screens/settingsRememberRow.svg";

    enum Row { MUSIC, VOICE, REMEMBER_FACEBOOK };

    SettingsPopup();

    rt::DisplayObjectPtr closeButton() const override { return m_closeButton; }
    const rt::GroupPtr& rowGroup(Row row) const { return m_rows[row].group; }
    const rt::ImagePtr& rowPicture(Row row) const { return m_rows[row].picture; }
    const rt::LabelPtr& rowWord(Row row) const { return m_rows[row].word; }

    // The rows' effects: the value's picture, the value given to its owner, the settings saved.
    void setMusic(bool on);
    void setVoice(bool male);
    void setRememberFacebook(bool remember);

protected:
    void updateDisplayList(double width, double height) override;

private:
    struct SwitchRow {
        rt::GroupPtr group;
        rt::ImagePtr picture;
        rt::LabelPtr word;
        std::unique_ptr<rt::SwipeGesture> swipe;
        bool swiped = false;
    };

    void showValues();
    void set(Row row, bool value);
    bool value(Row row) const;
    Row rowOf(const rt::Event& e) const;
    void handler_onRowDown(rt::MouseEvent& e);
    void handler_onRowTap(rt::Event& e);
    void handler_onRowSwipe(rt::TransformGestureEvent& e);

    rt::ImagePtr m_settingTemplate;
    rt::ImagePtr m_rememberPlate;
    std::array<SwitchRow, 3> m_rows;
    rt::ImagePtr m_closeButton;
};
