/*
 * Sends the click and named effects through one slot, turning loop into a repeat count.
 */
#include "controller/SoundEffectController.h"

void SoundEffectController::playSound(const std::string& name, bool loop) { m_slot.play(name, loop ? LOOP_COUNT : 0); }

void SoundEffectController::playClick() { m_slot.play(CLICK); }

void SoundEffectController::stop() { m_slot.stop(); }
