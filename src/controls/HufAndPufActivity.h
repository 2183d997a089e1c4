#pragma once
#include <memory>
#include <string>
#include <vector>
#include "controls/ActivityPage.h"
#include "controls/HufAndPufRules.h"
#include "runtime/display/TimelineClip.h"
#include "runtime/ui/Group.h"
#include "vo/PageVO.h"

namespace rt {
class Event;
class MouseEvent;
class Sound;
class SoundChannel;
class Timer;
} // namespace rt

// "Puff-striker": the child plays the wolf blowing at a pig's house, on the
// scene of page 6 or 7 (lent by the book). A press on the ready-steady
// control starts a 3.5 s countdown. With a microphone the first blow of a
// level of 16 or more starts a 2.5 s game: the wolf's pose follows the
// blowing, the house and its neighbours move, a strong blow brings the house
// down once, and the award follows the strongest blow. Without one the child
// taps the wolf (any time, also before and during the countdown), each tap
// puffing him up, and the game runs 2.5 s from the countdown's end.
//
// The control takes no press from the countdown's end to the game's end, so
// a game ends once. Disposing the page stops the countdown, the game and the
// puffing sounds, and the microphone: a child's microphone does not stay
// open once the game is left.
class HufAndPufActivity : public ActivityPage {
public:
    static constexpr double PREPARATION_MS = 3500;
    static constexpr double BLOWING_TIME = 2.5; // seconds
    static constexpr unsigned MAX_TAPS = 12;
    static constexpr const char* CONTROL_PATH = "app:/assets/images/clips/activities/ReadySteady.clip.json";
    static constexpr const char* TAPS_CONTROL_PATH = "app:/assets/images/clips/activities/ReadySteadyGO.clip.json";

    HufAndPufActivity();
    ~HufAndPufActivity() override;

    void refreshActivity() override;
    void dispose() override;

    const rt::GroupPtr& backgroundMC() const { return m_backgroundMC; }
    const rt::GroupPtr& contentMC() const { return m_contentMC; }
    const rt::GroupPtr& readtSteadyContainer() const { return m_readtSteadyContainer; }
    // None before the page is built.
    const std::shared_ptr<PageVO>& pageVO() const { return m_page; }
    const rt::TimelineClipPtr& readySteady() const { return m_readySteady; }
    rt::TimelineClipPtr wolf() const;
    rt::TimelineClipPtr house() const;
    bool withMicrophone() const { return m_withMicrophone; }
    unsigned blowingScore() const { return m_blowingScore; }
    unsigned maximumBlowingScore() const { return m_maximumBlowingScore; }
    unsigned tapsWithoutMicrophone() const { return m_tapsWithoutMicrophone; }
    bool houseDestroyed() const { return m_houseDestroyed; }
    bool preparing() const;
    bool gameRunning() const { return static_cast<bool>(m_gameTimer); }
    // "waiting", "countdown", "listening" or "playing".
    std::string state() const;

private:
    rt::TimelineClipPtr sceneObject(const char* name) const;
    const HufAndPufRules::PageArt& art() const { return HufAndPufRules::artOf(m_page->name()); }
    void build(rt::Event& e);
    void fitLentScene();
    void showPose(unsigned score);
    void startGame();
    void puff();
    void collapse();
    void listenToMicrophone(bool on);

    void handler_onControlTap(rt::MouseEvent& e);
    void handler_onWolfTap(rt::MouseEvent& e);
    void handler_onPreparationEnd(rt::Event& e);
    void handler_onMicrophoneActivity(rt::Event& e);
    void handler_onGameEnd(rt::Event& e);
    void handler_onRemovedFromStage(rt::Event& e);

    rt::GroupPtr m_backgroundMC, m_contentMC, m_readtSteadyContainer;
    std::shared_ptr<PageVO> m_page;
    rt::TimelineClipPtr m_readySteady;
    bool m_withMicrophone = false;
    bool m_listensToMicrophone = false;
    bool m_listensToWolf = false;
    unsigned m_blowingScore = 0, m_maximumBlowingScore = 0, m_tapsWithoutMicrophone = 0;
    bool m_houseDestroyed = false;
    std::unique_ptr<rt::Timer> m_preparationTimer, m_gameTimer;
    std::vector<std::shared_ptr<rt::Sound>> m_sounds;
    std::vector<std::shared_ptr<rt::SoundChannel>> m_channels;
};
