#pragma once
#include <memory>
#include <string>
#include "runtime/core/CallHandle.h"
#include "runtime/core/Event.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
class Timer;
}
class MainHomeView;
class NextPageView;
class LastPageView;
class ActivityView;

// Owns the four top-level views (made once, reused) and shows one at a
// time in the application's view container. A switch puts the new view on
// top; 500 ms after it has reached the stage the old one goes.
//
// Rapid switches: a setView while the 500 ms of an earlier one are running
// cancels that delay and starts its own (at once when the chosen view is
// already on the stage, since it will not reach it again). When a delay
// ends it removes every view that is not the current one, shows the
// current one and sets the idle mode. So however switches overlap, exactly
// the last chosen view is left, and no view is removed twice.
class ViewController : public rt::Receiver {
public:
    static constexpr long long SWITCH_DELAY_MS = 500;
    static constexpr double LOCK_SCREEN_CHECK_MS = 500;

    static ViewController& instance() { return rt::SharedInstance<ViewController>::get(); }

    // "coverView", "pageView", "lastView" or "activityView"; another id only
    // makes the current view the previous one. "pageView" opens the book at
    // page 1, or at the page of that index (0 to 9).
    void setView(const std::string& viewId, int pageIndex = 0);
    // Resumes the music once the device is unlocked, checking every 500 ms.
    void activateCheckingLockScreenTimer();

    const std::shared_ptr<MainHomeView>& mainHomeView() const { return m_cover; }
    const std::shared_ptr<NextPageView>& nextPageView() const { return m_page; }
    const std::shared_ptr<LastPageView>& lastPageView() const { return m_last; }
    const std::shared_ptr<ActivityView>& activityView() const { return m_activity; }
    rt::DisplayObject* currentView() const { return m_current.get(); }
    rt::DisplayObject* previousView() const { return m_previous.get(); }
    bool switchPending() const { return m_pendingSwitch.pending(); }
    const rt::Timer* lockScreenTimer() const { return m_lockScreenTimer.get(); }

private:
    friend class rt::SharedInstance<ViewController>;
    ViewController();
    ~ViewController() override;

    void handler_onViewAddedToStage(rt::Event& e);
    void handler_onLockScreenTimer(rt::Event& e);
    void startSwitchDelay();
    void finishSwitch();

    std::shared_ptr<rt::DisplayObjectContainer> m_viewContainer;
    std::shared_ptr<MainHomeView> m_cover;
    std::shared_ptr<NextPageView> m_page;
    std::shared_ptr<LastPageView> m_last;
    std::shared_ptr<ActivityView> m_activity;
    std::shared_ptr<rt::DisplayObject> m_current;
    std::shared_ptr<rt::DisplayObject> m_previous;
    rt::CallHandle m_pendingSwitch;
    std::unique_ptr<rt::Timer> m_lockScreenTimer;
};
