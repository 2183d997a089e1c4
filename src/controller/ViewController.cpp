/*
 * Switches the application between its top-level views and, separately, waits for the device to be
 * unlocked to resume the music. setView records the choice in m_current and puts that view into
 * m_viewContainer; its arrival on the stage, or setView itself when it was there already, leads to
 * startSwitchDelay. The delay ends in finishSwitch, which works from m_current at that moment and
 * not from the view that started the delay.
 */
#include "controller/ViewController.h"
#include "Mosberin.h"
#include "component/book/Book.h"
#include "controller/AndroidExtensionController.h"
#include "controller/PlayModeController.h"
#include "controller/SoundController.h"
#include "enum/BookPlayMode.h"
#include "enum/ViewEnum.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/ui/UIComponent.h"
#include "views/ActivityView.h"
#include "views/LastPageView.h"
#include "views/MainHomeView.h"
#include "views/NextPageView.h"

ViewController::ViewController()
    : m_cover(std::make_shared<MainHomeView>()), m_page(std::make_shared<NextPageView>()),
      m_last(std::make_shared<LastPageView>()), m_activity(std::make_shared<ActivityView>()) {
    Mosberin* app = Mosberin::topLevelApplication();
    // Without an application the views go into a container of this controller's own, so setView
    // still has a parent to add to.
    m_viewContainer = app ? app->viewContainer() : std::make_shared<rt::DisplayObjectContainer>();
    for (rt::DisplayObject* view : {static_cast<rt::DisplayObject*>(m_cover.get()),
                                    static_cast<rt::DisplayObject*>(m_page.get()),
                                    static_cast<rt::DisplayObject*>(m_last.get()),
                                    static_cast<rt::DisplayObject*>(m_activity.get())})
        view->addEventListener(rt::DisplayEvent::ADDED_TO_STAGE, this, &ViewController::handler_onViewAddedToStage);
}

ViewController::~ViewController() {
    // The delayed call captures this, so it must not outlive the controller.
    m_pendingSwitch.cancel();
    if (m_lockScreenTimer) m_lockScreenTimer->stop();
}

void ViewController::setView(const std::string& viewId, int pageIndex) {
    m_previous = m_current;
    std::shared_ptr<rt::DisplayObject> chosen;
    bool visibleAtOnce = true;
    if (viewId == ViewEnum::COVER) {
        chosen = m_cover;
    } else if (viewId == ViewEnum::PAGE) {
        chosen = m_page;
        // When goToPage gives no page, the view gets the book's first one instead of the null.
        auto page = Book::instance().goToPage(pageIndex);
        m_page->setPageVO(page ? page : Book::instance().firstPage());
        visibleAtOnce = false;
    } else if (viewId == ViewEnum::LAST) {
        chosen = m_last;
    } else if (viewId == ViewEnum::ACTIVITY) {
        chosen = m_activity;
        visibleAtOnce = false;
    } else {
        return;
    }
    // Set before addChild: handler_onViewAddedToStage compares the event's target with m_current
    // and would ignore a view that is not recorded yet.
    m_current = chosen;
    auto* component = static_cast<rt::UIComponent*>(chosen.get());
    component->setPercentWidth(100);
    component->setPercentHeight(100);
    // Read before addChild, which changes the parent.
    const bool wasOnStage = chosen->stage() != nullptr && chosen->parent() == m_viewContainer.get();
    // A view that is already on the stage is only brought to the top: it
    // will not reach the stage again, so its delay starts now.
    m_viewContainer->addChild(chosen);
    chosen->setVisible(visibleAtOnce);
    if (wasOnStage) startSwitchDelay();
}

void ViewController::handler_onViewAddedToStage(rt::Event& e) {
    // A view that was replaced before it reached the stage must not start the delay of the one
    // chosen after it.
    if (e.target() != m_current.get()) return;
    startSwitchDelay();
}

void ViewController::startSwitchDelay() {
    bool othersShown = false;
    for (const auto& child : m_viewContainer->children()) othersShown |= child != m_current;
    if (!othersShown) return; // the first view: nothing to take away, idle mode as the runtime started it
    m_pendingSwitch.cancel();
    m_pendingSwitch = rt::EventLoop::current().callLater(rt::ms(SWITCH_DELAY_MS), [this] { finishSwitch(); }, this);
}

void ViewController::finishSwitch() {
    for (rt::DisplayObject* view : {static_cast<rt::DisplayObject*>(m_cover.get()),
                                    static_cast<rt::DisplayObject*>(m_page.get()),
                                    static_cast<rt::DisplayObject*>(m_last.get()),
                                    static_cast<rt::DisplayObject*>(m_activity.get())}) {
        if (view != m_current.get() && view->parent() == m_viewContainer.get()) view->removeFromParent();
    }
    m_current->setVisible(true);
    // The play mode is read when the delay ends, not when setView is called; turning autoplay on
    // later does not reach this line until another switch.
    const bool keepAwake =
        m_current == m_page && PlayModeController::instance().playMode() == BookPlayMode::AUTOPLAY;
    rt::NativeApplication::instance().setSystemIdleMode(keepAwake ? rt::NativeApplication::IDLE_KEEP_AWAKE
                                                                  : rt::NativeApplication::IDLE_NORMAL);
}

void ViewController::activateCheckingLockScreenTimer() {
    if (!m_lockScreenTimer) m_lockScreenTimer = std::make_unique<rt::Timer>(LOCK_SCREEN_CHECK_MS, 0);
    m_lockScreenTimer->start();
    m_lockScreenTimer->addEventListener(rt::TimerEvent::TIMER, this, &ViewController::handler_onLockScreenTimer);
}

// A tick that finds the device locked or the music switched off does nothing, and the timer runs
// on. The first tick that finds neither resumes the music, then stops the timer and takes the
// listener off, so the checks end there until the next activation.
void ViewController::handler_onLockScreenTimer(rt::Event&) {
    auto& sound = SoundController::instance();
    if (AndroidExtensionController::instance().isLocked() || !sound.isMusicEnabled()) return;
    sound.resumeMusic();
    m_lockScreenTimer->stop();
    m_lockScreenTimer->removeEventListener(rt::TimerEvent::TIMER, this, &ViewController::handler_onLockScreenTimer);
}
