#pragma once
#include <array>
#include <memory>
#include <string>
#include "runtime/core/Event.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {
class Stage;
class Timer;
}
class SplashScreen;

// The application: holds the view container, starts every service in a
// fixed order, computes the page font size, shows the cover, and reacts to
// going to the background, coming back and the device's Back key.
//
// Life cycle, in this order: "preinitialize" (the microphone controller),
// children made, "initialize" (font size, settings file, device volume),
// placed on the stage (analytics, device services, splash closed, the
// 1000 ms music-control delay), "creationComplete" at the next update (the
// cover). On the desktop the window losing focus or being minimised is the
// deactivation and regaining it the activation.
class Mosberin : public rt::DisplayObjectContainer {
public:
    static constexpr const char* PREINITIALIZE = "preinitialize";
    static constexpr const char* INITIALIZE = "initialize";
    static constexpr const char* CREATION_COMPLETE = "creationComplete";
    static constexpr long long MUSIC_CONTROL_DELAY_MS = 1000;
    static const std::array<int, 43> FONT_SIZES;

    Mosberin();
    ~Mosberin() override;

    // The application that is running (the last one made and not destroyed).
    static Mosberin* topLevelApplication();

    // Runs the life cycle and places the application on the stage, filling it.
    void start(rt::Stage& stage);

    const std::shared_ptr<rt::DisplayObjectContainer>& viewContainer() const { return m_viewContainer; }
    double applicationWidth() const { return m_width; }
    double applicationHeight() const { return m_height; }
    bool created() const { return m_created; }
    bool musicControl() const { return m_musicControl; }
    bool splashShown() const;
    void removeSplash();

    // The font-size rule: FONT_SIZE for an application H pixels high.
    static int fontSizeFor(double applicationHeight);
    // The app tracker's ids (deployment settings).
    static std::string APP_TRACKER_ADVERTISER_ID();
    static std::string APP_TRACKER_KEY();
    static std::string defaultMoreAppsPath();

private:
    void createChildren();
    void handler_onPreinitialize(rt::Event& e);
    void handler_onInitialize(rt::Event& e);
    void handler_onAddedToStage(rt::Event& e);
    void handler_onCreationComplete(rt::Event& e);
    void handler_onKeyDown(rt::Event& e);
    void handler_onDeactivate(rt::Event& e);
    void handler_onActivate(rt::Event& e);
    void handler_onMusicControlTimer(rt::Event& e);

    std::shared_ptr<rt::DisplayObjectContainer> m_viewContainer;
    std::shared_ptr<SplashScreen> m_splash;
    std::unique_ptr<rt::Timer> m_musicControlTimer;
    double m_width = 0, m_height = 0;
    bool m_created = false;
    bool m_musicControl = false;
};
