#pragma once
#include <memory>
#include "runtime/core/Time.h"
#include "runtime/display/PictureSource.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

namespace rt {

// The application component: the root container, sized to the stage and
// following its size. A splash picture set before attach() is shown over it,
// letterboxed on the stage, from attach() until the device closes its splash
// (closeSplash(), also before the splash was shown: then it never is) or
// else until the application is complete ("applicationComplete", at the
// update after its creation completes) and at least
// splashScreenMinimumDisplayTime milliseconds (none by default: the desktop
// shows the first view as soon as it is built).
class Application : public Group {
public:
    Application();
    ~Application() override;

    void setSplashScreenImage(PictureSourcePtr picture) { m_splashPicture = std::move(picture); }
    long long splashScreenMinimumDisplayTime() const { return m_splashMinMs; }
    void setSplashScreenMinimumDisplayTime(long long ms) { m_splashMinMs = ms; }
    bool splashShown() const { return m_splash && m_splash->parent(); }
    // Takes the splash away now, or keeps it from being shown (the device has
    // closed its own splash).
    void closeSplash();
    bool applicationCompleted() const { return m_complete; }

    // Adds the application to the stage; there the life cycle starts.
    void attach(const std::shared_ptr<Stage>& stage);

    // The application attached last (null when none is alive).
    static Application* topLevelApplication();

private:
    void fitToStage();
    void handler_onStageResize(Event& e);
    void handler_onCreationComplete(Event& e);
    void removeSplashWhenDue();

    std::weak_ptr<Stage> m_stage;
    PictureSourcePtr m_splashPicture;
    ImagePtr m_splash;
    long long m_splashMinMs = 0;
    bool m_splashClosed = false;
    TimePoint m_splashShownAt{0};
    bool m_complete = false;
};

} // namespace rt
