/*
 * Puts the application on a stage, keeps it at the stage's size and manages the splash picture
 * above it. attach() shows the splash; it goes either through closeSplash() or, after creation
 * completes, through removeSplashWhenDue(), which waits out the minimum time.
 */
#include "runtime/ui/Application.h"
#include "runtime/core/EventLoop.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/ui/ComponentEvent.h"

namespace rt {

namespace {
Application* g_top = nullptr;
} // namespace

Application::Application() {
    addEventListener(ComponentEvent::CREATION_COMPLETE, this, &Application::handler_onCreationComplete);
}

Application::~Application() {
    if (g_top == this) g_top = nullptr;
    // The splash is a child of the stage, not of this application, so it has to be taken off
    // separately.
    if (m_splash) m_splash->removeFromParent();
}

Application* Application::topLevelApplication() { return g_top; }

void Application::attach(const std::shared_ptr<Stage>& stage) {
    if (!stage) return;
    g_top = this;
    m_stage = stage;
    stage->addEventListener(DisplayEvent::RESIZE, this, &Application::handler_onStageResize);
    // Sized before it is added, so the life cycle starts with the stage's size already set.
    fitToStage();
    stage->addChild(shared_from_this());
    if (m_splashPicture && m_splashPicture->valid() && !m_splashClosed) {
        m_splash = std::make_shared<Image>(m_splashPicture);
        m_splash->setScaleMode(Image::LETTERBOX);
        m_splash->setWidth(stage->stageWidth());
        m_splash->setHeight(stage->stageHeight());
        stage->addChild(m_splash);
        m_splashShownAt = EventLoop::hasCurrent() ? EventLoop::current().now() : TimePoint(0);
    }
}

void Application::closeSplash() {
    // Set even when no splash is up, so that a later attach() shows none.
    m_splashClosed = true;
    if (!m_splash) return;
    m_splash->removeFromParent();
    m_splash.reset();
}

void Application::fitToStage() {
    auto stage = m_stage.lock();
    if (!stage) return;
    setWidth(stage->stageWidth());
    setHeight(stage->stageHeight());
    if (m_splash) {
        m_splash->setWidth(stage->stageWidth());
        m_splash->setHeight(stage->stageHeight());
    }
}

void Application::handler_onStageResize(Event&) { fitToStage(); }

void Application::handler_onCreationComplete(Event& e) {
    if (e.target() != this) return;
    callLater([this] {
        // Set before the event goes out, so listeners already see the application as completed.
        // The splash is dealt with after they have run.
        m_complete = true;
        ComponentEvent done(ComponentEvent::APPLICATION_COMPLETE);
        dispatchEvent(done);
        removeSplashWhenDue();
    });
}

// Without an event loop there is nothing to wait on, so the splash goes at once. Shown at 1000 ms
// with a minimum of 500, a first call at 1200 schedules another for 1500, which removes it; if
// closeSplash() came in between, that call finds no splash and returns.
void Application::removeSplashWhenDue() {
    if (!m_splash || !EventLoop::hasCurrent()) {
        if (m_splash) m_splash->removeFromParent();
        return;
    }
    const TimePoint due = m_splashShownAt + ms(m_splashMinMs);
    EventLoop& loop = EventLoop::current();
    if (loop.now() >= due) {
        m_splash->removeFromParent();
        m_splash.reset();
        return;
    }
    loop.callAt(due, [this] { removeSplashWhenDue(); }, this);
}

} // namespace rt
