#pragma once
#include <array>
#include <memory>
#include <string>
#include "runtime/core/Event.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/Group.h"

class FacebookScreen;

namespace rt {
class Stage;
class Timer;
}

// The application: holds the view container, starts every service in a
// fixed order, computes the page font size, shows the cover, and reacts to
// going to the background, coming back and the device's Back key.
//
// Start-up, in this order: "preinitialize" (the microphone controller);
// "initialize" (font size, settings file, device volume); the stage step
// (analytics, device services, the device's splash closed, the 1000 ms
// music-control delay), which waits for the initialisation when the
// framework reports the stage earlier; "creationComplete" (the cover). On
// the desktop the window losing focus or being minimised is the
// deactivation and regaining it the activation.
class Mosberin : public rt::Application {
public:
    static constexpr long long MUSIC_CONTROL_DELAY_MS = 1000;
    static const std::array<int, 43> FONT_SIZES;

    Mosberin();
    ~Mosberin() override;

    // The application that is running (the last one started and not destroyed).
    static Mosberin* topLevelApplication();

    // Places the application on the stage, filling it; the life cycle runs there.
    void start(const std::shared_ptr<rt::Stage>& stage);

    const std::shared_ptr<rt::Group>& viewContainer() const { return m_viewContainer; }
    const std::shared_ptr<FacebookScreen>& facebookScreen() const { return m_facebookScreen; }
    double applicationWidth() const;
    double applicationHeight() const;
    bool created() const { return m_created; }
    bool musicControl() const { return m_musicControl; }

    // The font-size rule: FONT_SIZE for an application H pixels high.
    static int fontSizeFor(double applicationHeight);
    // The app tracker's ids (deployment settings).
    static std::string APP_TRACKER_ADVERTISER_ID();
    static std::string APP_TRACKER_KEY();
    static std::string defaultMoreAppsPath();

protected:
    void createChildren() override;

private:
    void handler_onPreinitialize(rt::Event& e);
    void handler_onInitialize(rt::Event& e);
    void handler_onAddedToStage(rt::Event& e);
    void handler_onCreationComplete(rt::Event& e);
    void handler_onKeyDown(rt::Event& e);
    void handler_onDeactivate(rt::Event& e);
    void handler_onActivate(rt::Event& e);
    void handler_onMusicControlTimer(rt::Event& e);
    void placedOnStage();
    // The application's style sheet: the named label styles.
    static void defineStyles();

    std::shared_ptr<rt::Group> m_viewContainer;
    std::shared_ptr<FacebookScreen> m_facebookScreen;
    std::unique_ptr<rt::Timer> m_musicControlTimer;
    bool m_initialised = false;
    bool m_placedOnStage = false;
    bool m_created = false;
    bool m_musicControl = false;
};
