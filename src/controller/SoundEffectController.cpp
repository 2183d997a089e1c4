#include "controller/SoundEffectController.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

SoundEffectController::~SoundEffectController() { stop(); }

void SoundEffectController::stop() {
    if (m_channel) m_channel->stop();
}
