#include "controller/SoundController.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

SoundController::SoundController() = default;
SoundController::~SoundController() {
    if (m_channel) m_channel->stop();
}

void SoundController::removeSoundChannel() {
    if (m_channel) m_channel->stop();
}

void SoundController::resumeMusic() {
    m_isMusicEnabled = true;
    if (m_channel) m_channel->stop();
    if (!m_currentTrack) return;
    m_channel = m_currentTrack->play(0, 0, m_currentVolume);
}
