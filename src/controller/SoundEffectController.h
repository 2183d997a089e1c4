#pragma once
#include <string>
#include "controller/ActivitySoundSlot.h"
#include "runtime/core/SharedInstance.h"

// Plays the button click and the activity effects, one at a time: a new
// effect cuts off the one before. Independent of the music, the prompts and
// the narration.
class SoundEffectController {
public:
    static constexpr const char* PUZZLE_DRAGGING = "puzzle_move.mp3";
    static constexpr const char* PUZZLE_DRAG = "puzzle_drag.mp3";
    static constexpr const char* PUZZLE_DROP = "puzzle_drop.mp3";
    static constexpr const char* PUZZLE_CORRECT_DROP = "puzzle_correct_drop.mp3";
    static constexpr const char* WIND = "wind.mp3";
    // The largest signed 32-bit integer: a looped effect repeats until stopped.
    static constexpr int LOOP_COUNT = 2147483647;

    static SoundEffectController& instance() { return rt::SharedInstance<SoundEffectController>::get(); }

    // Plays the effect file once, or with loop repeated LOOP_COUNT times.
    void playSound(const std::string& name, bool loop = false);
    void playClick();
    // Stops the current effect; nothing playing, nothing happens.
    void stop();

    // The effect playing or played last (for tests and checks).
    const ActivitySoundSlot& slot() const { return m_slot; }

private:
    friend class rt::SharedInstance<SoundEffectController>;
    SoundEffectController() = default;

    static constexpr const char* CLICK = "click.mp3";
    ActivitySoundSlot m_slot;
};
