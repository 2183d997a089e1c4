#pragma once
#include <memory>
#include <string>
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

namespace rt {
class Fade;
class Timer;
}
class FullScreenPopupBanner;
class MainPage;
class SettingsPopup;

// The cover, the home view: the cover menu, the settings popup it opens, and
// the loading layer shown while the chosen view is being made.
//
// First creation, in order: the book is reset when the view initialises;
// the music starts when the menu is complete; when the view is complete the
// book is reset again, the controls are wired, the scene sequencer is
// cleared, it becomes the parent of popups and the app-booster check runs
// at once and then every 10000 ms for the whole run; then the start-up
// banner cached at an earlier launch shows over the cover (once per launch),
// and the current one is fetched for the next launch once it is closed, or
// at once when none is cached. Every later return home resets the book,
// hides the loading layer and resumes the music when it is switched on.
// Every addition fades the cover in. While a reading was left in the middle
// (this run or an earlier one), the go-on button shows its page and opens
// it in its mode; the reading buttons still begin at page 1.
class MainHomeView : public rt::Group {
public:
    static constexpr double APP_BOOSTER_CHECK_MS = 10000;
    static constexpr double FADE_IN_SECONDS = 0.5;

    MainHomeView();
    ~MainHomeView() override;

    const std::shared_ptr<MainPage>& mainPage() const { return m_mainPage; }
    const rt::ImagePtr& loadingScreen() const { return m_loadingScreen; }
    // The open settings popup, or none.
    const std::shared_ptr<SettingsPopup>& settingsPopup() const { return m_settingsPopup; }
    bool isAppBoosterActive() const { return m_isAppBoosterActive; }
    // The start-up banner on screen, or none.
    const std::shared_ptr<FullScreenPopupBanner>& popupBanner() const { return m_popupBanner; }

private:
    void handler_onInitialize(rt::Event& e);
    void handler_onCreationComplete(rt::Event& e);
    void handler_onAddedToStage(rt::Event& e);
    void handler_onAutoplay(rt::Event& e);
    void handler_onListenAndPlay(rt::Event& e);
    void handler_onReadMyself(rt::Event& e);
    void handler_onGoOn(rt::Event& e);
    void handler_onActivity(rt::Event& e);
    void handler_onSettings(rt::Event& e);
    void handler_onSettingsClose(rt::Event& e);
    void handler_onAppBooster(rt::Event& e);
    void handler_onAppBoosterTimer(rt::Event& e);
    // The book in a mode, from page 1 or the page of that index.
    void openBook(const char* label, const std::string& playMode, int pageIndex = 0);
    void showGoOn();
    void checkAppBooster();
    void showAppBoosterActive(bool active);
    void startupBanner();
    void closePopupBanner();

    std::shared_ptr<MainPage> m_mainPage;
    rt::ImagePtr m_loadingScreen;
    std::shared_ptr<SettingsPopup> m_settingsPopup;
    std::shared_ptr<FullScreenPopupBanner> m_popupBanner;
    std::unique_ptr<rt::Timer> m_appBoosterTimer;
    std::unique_ptr<rt::Fade> m_fadeIn;
    bool m_isAppBoosterActive = false;
    bool m_complete = false;
};
