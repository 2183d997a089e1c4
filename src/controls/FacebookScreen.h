#pragma once
#include <string>
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

// The share screen: a full-window overlay above the views, hidden until the
// reading-alone achievement shows it. A bubble congratulates the child with
// the achievement's icon and text picture; the parent shares (after the
// parental gate) or skips, which hides the screen and drops the pending
// share. Sharing leaves the screen up: skip closes it.
//
// Its content is laid out in the base frame (Config's 1024 x 640, doubled
// with the HD pictures) and fitted to the application: the background
// covers the window and the content fits inside it, both centred.
//
// The activity kind chosen last picks the text picture: the puff-striker's,
// the puzzle's or the detective's; "bookActivity" keeps the one shown.
class FacebookScreen : public rt::Group {
public:
    // Layout, in fractions of the base frame's height and of the bubble.
    static constexpr double BUBBLE_TOP = 0.13;
    static constexpr double BAR_BOTTOM = 0.17;
    static constexpr double ICON_LEFT = 0.244, ICON_TOP = 0.628;
    static constexpr double TEXT_LEFT = 0.367, TEXT_TOP = 0.636;
    // The pictures' sizes in the normal set (the HD set is twice).
    static constexpr double BUBBLE_WIDTH = 760, BUBBLE_HEIGHT = 400;
    static constexpr double ICON_SIZE = 100, TEXT_WIDTH = 400, TEXT_HEIGHT = 100;
    static constexpr double BUTTON_WIDTH = 220, BUTTON_HEIGHT = 70, BUTTON_GAP = 40;

    FacebookScreen();

    // Made visible, the share button showing whether a login comes first.
    void show();

    void setFacebookActivityType(const std::string& kind);
    const std::string& facebookActivityType() const { return m_activityType; }

    const rt::ImagePtr& bgImage() const { return m_bgImage; }
    const rt::GroupPtr& facebookMain() const { return m_facebookMain; }
    const rt::GroupPtr& congrBubbleContainer() const { return m_congrBubbleContainer; }
    const rt::ImagePtr& achivmentIcon() const { return m_achivmentIcon; }
    const rt::ImagePtr& textImg() const { return m_textImg; }
    const rt::GroupPtr& facebookBar() const { return m_facebookBar; }
    const rt::ImagePtr& shareFacebookBtn() const { return m_shareFacebookBtn; }
    const rt::ImagePtr& skipFacebookBtn() const { return m_skipFacebookBtn; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    double frameScale() const;
    void showShareButton();
    void handler_onCreationComplete(rt::Event& e);
    void handler_onShare(rt::Event& e);
    void handler_onSkip(rt::Event& e);

    std::string m_activityType = "bookActivity";
    rt::ImagePtr m_bgImage;
    rt::GroupPtr m_facebookMain, m_congrBubbleContainer, m_facebookBar;
    rt::ImagePtr m_congrlBuble, m_achivmentIcon, m_textImg, m_shareFacebookBtn, m_skipFacebookBtn;
};
