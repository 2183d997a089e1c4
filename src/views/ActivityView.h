#pragma once
#include <memory>
#include <optional>
#include <string>
#include "controls/ActivityPage.h"
#include "event/ActivityGameEvent.h"
#include "runtime/core/Event.h"
#include "runtime/ui/Fade.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

class ActivityCongratulationPopup;

// The activity screen: the menu of activities over the background and the
// way home. Choosing an activity makes a fresh page of it that covers the
// screen (a loading cover shows until the page is created); its back button
// fades it out over 0.5 s, and then the page is disposed of and the menu is
// back. A choice also tells the share screen which activity a share would
// be about. A finished game raises the award popup (modal, over the page) and
// the narrator's praise; closing it starts the activity over and stops the
// microphone. Its share button asks the parental gate and, let through,
// shares the award and closes the popup (the activity starts over). The
// screen is made once and kept: what it does when first created (the music
// lowered) happens on the first visit of a run only.
//
// The menu's buttons lie in a 1024 x 768 frame scaled by min(width / 1024,
// height / 768) and centred. A button shows only when ActivityCatalog
// offers its activity, so none leads to an empty page.
//
// States: "menu", "loading" (a page added, not yet created), "playing",
// "award" (the popup over the page) and "closing" (the page fading out).
// A choice outside the menu state, a back tap while closing and a
// completion while closing or with an award showing are ignored, so a
// double tap makes one page, one fade, one dispose() and one popup.
class ActivityView : public rt::Group {
public:
    static constexpr double MENU_WIDTH = 1024, MENU_HEIGHT = 768;
    static constexpr double BUTTON_SIZE = 280, BUTTON_GAP = 40, BUTTON_TOP = 250;
    // The home button, as on the other screens: in a 1600 x 1000 frame.
    static constexpr double HOME_FRAME_WIDTH = 1600, HOME_FRAME_HEIGHT = 1000;
    static constexpr double HOME_MARGIN = 50, HOME_SIZE = 120;
    static constexpr double FADE_SECONDS = 0.5;

    ActivityView();
    ~ActivityView() override;

    const rt::ImagePtr& bgImage() const { return m_bgImage; }
    const rt::GroupPtr& activityMain() const { return m_activityMain; }
    const rt::ImagePtr& btnWind() const { return m_btnWind; }
    const rt::ImagePtr& btnPuzzle() const { return m_btnPuzzle; }
    const rt::ImagePtr& btnFindHidden() const { return m_btnFindHidden; }
    const rt::ImagePtr& btnHome() const { return m_btnHome; }
    const rt::GroupPtr& activityPageContainer() const { return m_activityPageContainer; }
    const rt::GroupPtr& loadingScreen() const { return m_loadingScreen; }
    const ActivityPagePtr& selectedPage() const { return m_selectedPage; }
    const std::string& currentAchievementId() const { return m_currentAchievementId; }
    const std::shared_ptr<ActivityCongratulationPopup>& popup() const { return m_popup; }
    const char* state() const;

protected:
    void createChildren() override;
    void updateDisplayList(double width, double height) override;

private:
    struct Choice;
    std::optional<Choice> choiceOf(const rt::Event& e) const;
    rt::ImagePtr menuButton(const char* name, rt::PictureSourcePtr picture, double x);
    void choose(const Choice& choice);
    // Takes the popup away and starts the activity over.
    void closePopup();

    void handler_onCreationComplete(rt::Event& e);
    void handler_onHome(rt::Event& e);
    void handler_onActivityButton(rt::Event& e);
    void handler_onPageCreationComplete(rt::Event& e);
    void handler_onBack(rt::Event& e);
    void handler_onActivityCompleted(ActivityGameEvent& e);
    void handler_onPopupClose(rt::Event& e);
    void handler_onPopupShare(rt::Event& e);

    rt::ImagePtr m_bgImage;
    rt::GroupPtr m_activityMain;
    rt::ImagePtr m_btnWind, m_btnPuzzle, m_btnFindHidden, m_btnHome;
    rt::GroupPtr m_activityPageContainer, m_loadingScreen;
    ActivityPagePtr m_selectedPage;
    std::string m_currentAchievementId;
    // The finished puzzle's pieces ("9"), for its share.
    std::string m_puzzlePieces;
    std::shared_ptr<ActivityCongratulationPopup> m_popup;
    std::shared_ptr<rt::Fade> m_fade;
    bool m_loading = false;
};
