/*
 * Walks a list of script entries by calling advance, which steps the index and hands the entry to
 * carryOut. An entry that does not wait calls advance again itself; one that waits leaves behind a
 * frame listener, the delay timer or a narration listener, which calls advance later.
 * startAnimation resets the index but does not undo what an earlier list left running, which is
 * the work of clear. Pausing relies on the flag in ApplicationVO, which advance tests, and on the
 * positions saved for the sounds.
 */
#include "controller/AnimationController.h"
#include <charconv>
#include "controller/PlayModeController.h"
#include "kar/controllers/TextController.h"
#include "kar/events/TextControllerEvent.h"
#include "runtime/core/Log.h"
#include "runtime/core/Timer.h"
#include "runtime/core/TimerEvent.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"
#include "vo/ApplicationVO.h"

namespace {

const char* const SOUND_FOLDER = "app:/assets/sound/";

bool autoplay() { return PlayModeController::instance().isAutoplay(); }

} // namespace

AnimationController::AnimationController() : m_delayTimer(std::make_unique<rt::Timer>(DEFAULT_DELAY_MS, 1)) {
    m_delayTimer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, [this](rt::Event&) { advance(); }, this);
    Narration narration;
    narration.pause = [] { TextController::instance().pauseByAnimation(); };
    narration.resume = [] { TextController::instance().resumeByAnimation(); };
    narration.eventName = [](rt::Event& e) {
        auto* reached = dynamic_cast<TextControllerEvent*>(&e);
        return reached && reached->blockData() ? reached->blockData()->KeyframeWord.value_or("") : std::string();
    };
    setNarration(TextController::instance(), TextControllerEvent::EVENT_BLOCK_REACHED, std::move(narration));
}

AnimationController::~AnimationController() = default;

void AnimationController::setNarration(rt::EventDispatcher& source, std::string eventType, Narration narration) {
    if (m_narrationSource) m_narrationSource->removeListenersOf(this);
    m_narrationSource = &source;
    m_narrationEvent = std::move(eventType);
    m_narration = std::move(narration);
    // The wait listener went with the old source's listeners, so the flag must not go on saying
    // that one is armed.
    m_waitArmed = false;
    // First, so the environment sound plays before a wait moves the list.
    source.addEventListener(m_narrationEvent, this, &AnimationController::handler_onEnvironment);
}

// Null before the first entry, when the index is -1, and again once the index has run past the
// end, so callers must test it.
const ScriptEntryVO* AnimationController::currentEntry() const {
    if (!m_page || m_index < 0 || m_index >= static_cast<int>(m_page->animationClips().size())) return nullptr;
    return &m_page->animationClips()[m_index];
}

rt::TimelineClipPtr AnimationController::object(const std::string& name) const {
    return m_page && m_page->scene() ? m_page->scene()->childClip(name) : nullptr;
}

void AnimationController::startAnimation(std::shared_ptr<PageVO> page) {
    m_page = std::move(page);
    // One before the first entry, because advance steps the index before it reads the list.
    m_index = -1;
    m_passArmedUnit = false;
    m_waitAfterPass = false;
    if (!m_page || m_page->animationClips().empty()) return;
    if (autoplay()) advance();
}

// When refused by the pause flag it returns before the index moves, so the current entry stays
// current.
void AnimationController::advance() {
    if (ApplicationVO::isPaused() || !m_page) return;
    ++m_index;
    const auto& list = m_page->animationClips();
    if (m_index >= static_cast<int>(list.size())) return;
    // A copy: carrying out may start the next page's list.
    const ScriptEntryVO entry = list[m_index];
    carryOut(entry);
}

void AnimationController::passMissing(const std::string& what) {
    const std::string page = m_page ? m_page->name() : std::string();
    rt::Log::instance().warnOnce("script:" + page + ":" + what,
                                 page + "'s scene script: the scene lacks " + what + "; the script goes on without it");
    advance();
}

// Each branch that returns true has either called advance or left something that will call it.
// False leaves nothing behind, so the list stays at that entry.
bool AnimationController::carryOut(const ScriptEntryVO& entry) {
    if (entry.isClip) {
        auto clip = object(entry.name);
        // A damaged or unmade clip must not hold the page (and the held narration) for good.
        if (!clip) {
            passMissing(entry.name);
            return true;
        }
        // Frames count from 1: in a clip of 40 frames, 40 can be a finish frame, while 0 and 41
        // cannot. A "continue" entry is let through without one, since nothing watches for its
        // end.
        const bool finishExists = entry.finishFrame >= 1 && entry.finishFrame <= clip->totalFrames();
        if (entry.mode != ScriptEntryVO::CONTINUE && !finishExists) {
            passMissing("frame " + std::to_string(entry.finishFrame) + " of " + entry.name);
            return true;
        }
        if (!entry.sound.empty()) {
            // An earlier entry's sound plays on to its end.
            if (m_sound) m_earlierSounds.push_back(m_sound);
            m_sound = std::make_shared<rt::Sound>(SOUND_FOLDER + entry.sound);
            m_soundChannel = m_sound->play();
        }
        if (entry.mode == ScriptEntryVO::CONTINUE) {
            // Started before advance, which may carry out the next entries at once, so a following
            // entry for the same clip has the last word.
            clip->gotoAndPlay(entry.startFrame);
            advance();
        } else {
            watch(clip);
            clip->gotoAndPlay(entry.startFrame);
        }
        return true;
    }
    if (entry.name == ScriptEntryVO::DELAY) {
        long long ms = 0;
        const std::string& t = entry.argument;
        auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), ms);
        // The whole argument must be an integer of at least 0: "1500" is accepted, while "", "-5",
        // "1.5" and "20ms" stop the list here.
        if (ec != std::errc() || end != t.data() + t.size() || ms < 0) return false;
        m_delayTimer->reset();
        m_delayTimer->setDelay(static_cast<double>(ms));
        m_delayTimer->start();
        return true;
    }
    if (entry.name == ScriptEntryVO::STOP_READ) {
        if (m_narration.pause) m_narration.pause();
        advance();
        return true;
    }
    if (entry.name == ScriptEntryVO::START_READ) {
        // A "continue_animation" wait still armed would stop the resumed
        // narration at its unit for good: that unit now passes.
        if (m_waitArmed && m_continue) {
            m_continue = false;
            m_passArmedUnit = true;
        }
        if (m_narration.resume) m_narration.resume();
        advance();
        return true;
    }
    if (entry.name == ScriptEntryVO::WAIT_FOR_TEXT) {
        armWait();
        if (entry.argument == ScriptEntryVO::CONTINUE_ANIMATION) {
            advance();
            m_continue = true;
        }
        return true;
    }
    if (entry.name == ScriptEntryVO::VISIBILITY) {
        auto clip = object(entry.argument);
        if (!clip) {
            passMissing(entry.argument);
            return true;
        }
        clip->setVisible(entry.visible);
        advance();
        return true;
    }
    return false; // an unknown word: the list stops at it
}

void AnimationController::watch(const rt::TimelineClipPtr& clip) {
    clip->addEventListener(rt::DisplayEvent::ENTER_FRAME, this, &AnimationController::handler_onFrame);
    for (const auto& w : m_watched)
        if (w.lock() == clip) return;
    m_watched.push_back(clip);
}

void AnimationController::unwatch(rt::TimelineClip* clip) {
    clip->removeEventListener(rt::DisplayEvent::ENTER_FRAME, this, &AnimationController::handler_onFrame);
    std::erase_if(m_watched, [clip](const auto& w) { return w.expired() || w.lock().get() == clip; });
}

// With a finish frame of 25, frames up to 24 pass without effect; at 25 the listener is removed
// and the list advances. m_playing turns true only here, on a frame of a watched clip, so a clip
// merely started by "continue" does not set it.
void AnimationController::handler_onFrame(rt::Event& e) {
    auto* clip = dynamic_cast<rt::TimelineClip*>(e.currentTarget());
    if (!clip) return;
    m_playing = true;
    const ScriptEntryVO* entry = currentEntry();
    if (!entry || !entry->isClip) {
        unwatch(clip);
        m_playing = false;
        return;
    }
    // Only the entry's own object ends it, so an older watcher cannot advance twice.
    if (object(entry->name).get() == clip && clip->currentFrame() == entry->finishFrame) {
        // Removed before advance, which may start the same clip again and watch it anew; removing
        // it afterwards would cut off that new run.
        unwatch(clip);
        m_playing = false;
        advance();
    }
}

void AnimationController::armWait() {
    if (!m_narrationSource) return;
    if (m_passArmedUnit) m_waitAfterPass = true; // still subscribed: wait for the unit after the passing one
    m_narrationSource->addEventListener(m_narrationEvent, this, &AnimationController::handler_onWait);
    m_waitArmed = true;
}

void AnimationController::disarmWait() {
    if (m_narrationSource)
        m_narrationSource->removeEventListener(m_narrationEvent, this, &AnimationController::handler_onWait);
    m_waitArmed = false;
    m_passArmedUnit = false;
    m_waitAfterPass = false;
}

// Meets a unit in one of three ways. A unit to be passed only uses up its flag, and the listener
// stays if a newer wait was armed meanwhile. A plain wait advances the list. A
// "continue_animation" wait pauses the narration instead, since the list has already gone on.
void AnimationController::handler_onWait(rt::Event&) {
    if (m_passArmedUnit) {
        m_passArmedUnit = false;
        if (!m_waitAfterPass) disarmWait();
        m_waitAfterPass = false;
        return;
    }
    // Disarmed before advance, which may reach another "wait_for_text" and subscribe again;
    // disarming afterwards would remove that new wait.
    disarmWait();
    if (!m_continue) advance();
    else if (m_narration.pause) m_narration.pause();
    m_continue = false;
}

// A unit named "rain" plays "app:/assets/sound/environment/rain.mp3". The sound before it is moved
// to m_earlierSounds, which keeps it owned while it plays on.
void AnimationController::handler_onEnvironment(rt::Event& e) {
    const std::string name = m_narration.eventName ? m_narration.eventName(e) : std::string();
    if (name.empty() || name == START_EVENT) return;
    if (m_environmentSound) m_earlierSounds.push_back(m_environmentSound);
    m_environmentSound = std::make_shared<rt::Sound>(std::string(SOUND_FOLDER) + "environment/" + name + ".mp3");
    m_environmentChannel = m_environmentSound->play();
}

// With no watched clip running, as in a delay or a text wait, only the flag is set.
void AnimationController::pauseAnimation() {
    if (!autoplay()) return;
    const ScriptEntryVO* entry = currentEntry();
    if (m_playing && entry && entry->isClip) {
        if (auto clip = object(entry->name)) clip->stop();
        if (m_soundChannel) {
            m_soundPosition = m_soundChannel->position();
            m_soundChannel->stop();
        }
        if (m_environmentChannel) {
            m_environmentPosition = m_environmentChannel->position();
            m_environmentChannel->stop();
        }
    }
    ApplicationVO::setIsPaused(true);
}

void AnimationController::resumeAnimation() {
    if (!autoplay()) return;
    const ScriptEntryVO* entry = currentEntry();
    if (m_playing && entry && entry->isClip) {
        if (auto clip = object(entry->name)) clip->play();
        // Playing gives a new channel, which must replace the stopped one so that a later pause
        // reads the right position.
        if (m_sound) m_soundChannel = m_sound->play(m_soundPosition);
        if (m_environmentSound) m_environmentChannel = m_environmentSound->play(m_environmentPosition);
    }
    ApplicationVO::setIsPaused(false);
}

void AnimationController::clear() {
    ApplicationVO::setIsPaused(false);
    if (autoplay()) {
        m_delayTimer->reset();
        m_continue = false;
    }
    if (m_soundChannel) m_soundChannel->stop();
    if (m_environmentChannel) m_environmentChannel->stop();
    // Walks a copy, because unwatch erases from m_watched during the loop.
    for (const auto& w : std::vector<std::weak_ptr<rt::TimelineClip>>(m_watched))
        if (auto clip = w.lock()) unwatch(clip.get());
    m_watched.clear();
    m_playing = false;
    m_earlierSounds.clear();
    // Only the wait listener goes; the environment listener stays subscribed for the pages that
    // follow.
    disarmWait();
}
