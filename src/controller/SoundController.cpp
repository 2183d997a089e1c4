#include "controller/SoundController.h"
#include <cmath>
#include <random>
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

const char* const SoundController::TRACKS[2] = {"Track IX (Fin).mp3", "Track VIII (now version).mp3"};

namespace {
double random01() {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}
} // namespace

SoundController::SoundController() = default;
SoundController::~SoundController() { dropChannel(); }

void SoundController::dropChannel() {
    if (!m_channel) return;
    m_channel->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &SoundController::handler_onTrackComplete);
    m_channel->stop();
}

void SoundController::loadRandomTrack() {
    // The nearest integer to random x (tracks - 1), halves rounded up.
    const size_t count = std::size(TRACKS);
    const auto index = static_cast<size_t>(std::floor(random01() * static_cast<double>(count - 1) + 0.5));
    m_currentTrack = std::make_shared<rt::Sound>(std::string(MUSIC_FOLDER) + TRACKS[std::min(index, count - 1)]);
}

void SoundController::playCurrentTrack() {
    m_channel = m_currentTrack ? m_currentTrack->play(0, 0, m_currentVolume) : nullptr;
    if (m_channel)
        m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &SoundController::handler_onTrackComplete);
}

void SoundController::startMusic() {
    dropChannel();
    loadRandomTrack();
    if (!m_isMusicEnabled) return;
    m_currentVolume = DEFAULT_VOLUME;
    playCurrentTrack();
}

void SoundController::removeSoundChannel() { dropChannel(); }

void SoundController::resumeMusic() {
    m_isMusicEnabled = true;
    dropChannel();
    playCurrentTrack();
}

void SoundController::handler_onTrackComplete(rt::Event&) {
    loadRandomTrack();
    playCurrentTrack();
}
