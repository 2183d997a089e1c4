#include "controller/NarratorController.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

NarratorController::~NarratorController() { stop(); }

void NarratorController::stop() {
    if (m_channel) m_channel->stop();
}
