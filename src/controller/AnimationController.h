#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/CallHandle.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/display/Point.h"
#include "runtime/display/TimelineClip.h"
#include "vo/PageVO.h"

namespace rt {
class Event;
class Sound;
class SoundChannel;
class Timer;
}

// Plays a page's animation command list in "Autoplay", one entry at a time,
// in step with the narration: clip entries play an object of the scene
// (with "continue" at once, otherwise until it shows the finish frame),
// "wait_for_text" waits for the narration's next event unit (or, with
// "continue_animation", lets the list go on and holds the narration at that
// unit), "stop_read" and "start_read" pause and resume the narration,
// "visibility" shows or hides an object, "delay" waits. Advancing is
// re-entrant: a run of entries that do not wait starts in one frame.
// An entry naming an object the scene lacks, or a finish frame its clip does
// not have (a damaged clip file), passes at once and is said once, so a
// damaged page still reads to its end and turns.
// While the book pause flag (ApplicationVO::isPaused) is set the list does
// not advance, and an advance refused then is not repeated later.
//
// In every mode, an event unit whose name is not "start" plays its
// environment sound ("assets/sound/environment/" + name + ".mp3"); that
// handler hears the narration first.
//
// A "start_read" reached while a "continue_animation" wait is still armed
// disarms it: otherwise the narration, resumed, would stop again at the
// armed unit with no later entry to resume it, and the page would never end.
class AnimationController : public rt::EventDispatcher {
public:
    static constexpr const char* START_EVENT = "start";
    static constexpr long long DEFAULT_DELAY_MS = 1000;

    // The narration the lists steer and hear: where its event units are
    // announced, and how to hold it back and let it go on.
    struct Narration {
        std::function<void()> pause;
        std::function<void()> resume;
        // The event unit's name carried by an announcement.
        std::function<std::string(rt::Event&)> eventName;
    };

    static AnimationController& instance() { return rt::SharedInstance<AnimationController>::get(); }

    // Subscribes to the source's event-unit announcements for the run.
    void setNarration(rt::EventDispatcher& source, std::string eventType, Narration narration);

    // Takes the page's list from its first entry; plays it only in "Autoplay".
    void startAnimation(std::shared_ptr<PageVO> page);
    // "Autoplay" only: freezes the running entry and its sounds and sets the book pause flag.
    void pauseAnimation();
    // "Autoplay" only: continues the frozen entry and its sounds and clears the flag.
    void resumeAnimation();
    // Stops everything of the current list; the page and index stay.
    void clear();

    std::vector<rt::Point>& pigsOn5Scene() { return m_pigsOn5Scene; }

    const std::shared_ptr<PageVO>& currentPage() const { return m_page; }
    int currentIndex() const { return m_index; }
    bool continueFlag() const { return m_continue; }
    bool playing() const { return m_playing; }
    bool waitingForText() const { return m_waitArmed; }
    const std::shared_ptr<rt::SoundChannel>& soundChannel() const { return m_soundChannel; }
    const std::shared_ptr<rt::SoundChannel>& environmentChannel() const { return m_environmentChannel; }

private:
    friend class rt::SharedInstance<AnimationController>;
    AnimationController();
    ~AnimationController() override;

    void advance();
    bool carryOut(const ScriptEntryVO& entry);
    // Says once that the script names something the scene lacks, and goes on.
    void passMissing(const std::string& what);
    const ScriptEntryVO* currentEntry() const;
    rt::TimelineClipPtr object(const std::string& name) const;
    void watch(const rt::TimelineClipPtr& clip);
    void unwatch(rt::TimelineClip* clip);
    void armWait();
    void disarmWait();

    void handler_onFrame(rt::Event& e);
    void handler_onWait(rt::Event& e);
    void handler_onEnvironment(rt::Event& e);

    std::shared_ptr<PageVO> m_page;
    int m_index = -1;
    bool m_continue = false;
    bool m_playing = false;
    bool m_waitArmed = false;
    // A "start_read" passed an armed "continue_animation" wait: its unit goes by.
    bool m_passArmedUnit = false;
    bool m_waitAfterPass = false;
    std::shared_ptr<rt::Sound> m_sound, m_environmentSound;
    std::vector<std::shared_ptr<rt::Sound>> m_earlierSounds; // playing on to their ends
    std::shared_ptr<rt::SoundChannel> m_soundChannel, m_environmentChannel;
    double m_soundPosition = 0, m_environmentPosition = 0;
    std::unique_ptr<rt::Timer> m_delayTimer;
    std::vector<std::weak_ptr<rt::TimelineClip>> m_watched;
    rt::EventDispatcher* m_narrationSource = nullptr;
    std::string m_narrationEvent;
    Narration m_narration;
    std::vector<rt::Point> m_pigsOn5Scene;
};
