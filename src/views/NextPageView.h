#pragma once
#include <memory>
#include <optional>
#include <utility>
#include "runtime/core/CallHandle.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "vo/PageVO.h"

namespace rt {
class Event;
class Fade;
class KeyboardEvent;
class MouseEvent;
}
class Page;

// The book-reading view: the page, a control panel (Home, Previous, Next,
// play/pause) and a loading screen over the page while the next one is
// made. A turn: the loading screen up in 0.1 s, a 100 ms pause, the old page
// cleared, the new one built, the loading screen down in 1 s, the page
// started by the play mode. Next and Previous take no taps from the start
// of a turn until the new page has started, so a double tap turns one page.
// In "Autoplay" the book turns itself 1500 ms after a page's narration; a
// turn by hand, Home or leaving the view cancels that delay, so the book
// never jumps a page or turns from the cover. Each page it shows is kept
// as where the reading is (BookmarkController, in the settings file), and
// reaching the last page drops it, so the cover can offer to go on.
//
// Desktop keys while the view is shown and the current view (not while it
// is leaving): Right and Left as Next and Previous, Space as play/pause,
// Home and Backspace as Home.
class NextPageView : public rt::Group {
public:
    static constexpr double LOADING_UP_SECONDS = 0.1;
    static constexpr double LOADING_DOWN_SECONDS = 1.0;
    static constexpr long long TURN_PAUSE_MS = 100;
    static constexpr long long AUTO_TURN_DELAY_MS = 1500;

    NextPageView();
    ~NextPageView() override;

    const std::shared_ptr<PageVO>& pageVO() const { return m_pageVO; }
    // The record shown when the view is next added; its pictures are made meanwhile.
    void setPageVO(std::shared_ptr<PageVO> page);

    const std::shared_ptr<Page>& page() const { return m_page; }
    const rt::GroupPtr& loadingScreen() const { return m_loadingScreen; }
    const rt::ImagePtr& playSoundBtn() const { return m_playSoundBtn; }
    // Whether the play/pause button shows the play picture.
    bool showsPlay() const { return m_showsPlay; }
    // Whether Next and Previous take taps (not during a turn).
    bool turnsEnabled() const { return m_turnsEnabled; }
    bool autoTurnPending() const { return m_autoTurn.pending(); }

    void next();
    void previous();
    void home();
    void playPause();

protected:
    void createChildren() override;
    void updateDisplayList(double width, double height) override;

private:
    bool leaving() const;
    void moveForwards(bool forwards, bool byHand);
    void goHome();
    void clearThePage();
    void startThePage();
    void enableTurns(bool enabled);
    void showPlayPicture(bool play);
    void fadeLoading(double to, double seconds, std::function<void()> then);

    void handler_onAddedToStage(rt::Event& e);
    void handler_onRemovedFromStage(rt::Event& e);
    void handler_onPageCompleted(rt::Event& e);
    void handler_onReadFinished(rt::Event& e);
    void handler_onNext(rt::MouseEvent& e);
    void handler_onPrev(rt::MouseEvent& e);
    void handler_onHome(rt::MouseEvent& e);
    void handler_onPlaySound(rt::MouseEvent& e);
    void handler_onDeactivate(rt::Event& e);
    void handler_onActivate(rt::Event& e);
    void handler_onKeyDown(rt::KeyboardEvent& e);

    std::shared_ptr<PageVO> m_pageVO;
    std::shared_ptr<Page> m_page;
    rt::GroupPtr m_controlPanel;
    rt::ImagePtr m_btnHome, m_btnPrev, m_btnNext, m_playSoundBtn;
    rt::GroupPtr m_loadingScreen;
    rt::ImagePtr m_loadingPicture;
    std::shared_ptr<rt::Fade> m_loadingFade;
    std::shared_ptr<rt::Fade> m_viewFade;
    rt::CallHandle m_turnPause;
    rt::CallHandle m_autoTurn;
    bool m_turnsEnabled = false;
    bool m_showsPlay = false;
    rt::Stage* m_keyStage = nullptr;
    // The size whose pictures were last asked to be made ahead.
    std::optional<std::pair<double, double>> m_prefetchedFor;
};
