/*
 * Plays background music by loading a random track, starting it on a new channel and listening for
 * its end, which loads and starts the next. The enabled switch, the volume and the track outlive
 * any single channel, so a resume can continue with them.
 */
#include "controller/SoundController.h"
#include <algorithm>
#include <cmath>
#include <random>
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

const char* const SoundController::TRACKS[2] = {"Track IX (Fin).mp3", "Track VIII (now version).mp3"};

SoundController::SoundController() {
    // The generator lives inside the closure; mutable lets its state advance from call to call.
    m_random = [generator = std::mt19937{std::random_device{}()}]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
}

SoundController::~SoundController() { dropChannel(); }

// With two tracks, r = 0.49 gives floor(0.99) = 0 and r = 0.5 gives 1. The clamps keep a replaced
// source within the table: -3 gives 0 and 4 gives 1.
size_t SoundController::trackIndexFor(double r) {
    const size_t count = std::size(TRACKS);
    const double index = std::floor(r * static_cast<double>(count - 1) + 0.5);
    return std::min(static_cast<size_t>(std::max(index, 0.0)), count - 1);
}

void SoundController::dropChannel() {
    if (!m_channel) return;
    // Detached before the stop, so this channel can no longer start another track.
    m_channel->removeEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &SoundController::handler_onTrackComplete);
    m_channel->stop();
}

void SoundController::loadRandomTrack() {
    // Minutes of music are decoded just ahead of the mixer, not held whole.
    m_currentTrack = std::make_shared<rt::Sound>();
    m_currentTrack->setStreaming(true);
    m_currentTrack->load(std::string(MUSIC_FOLDER) + TRACKS[trackIndexFor(m_random())]);
}

void SoundController::playCurrentTrack() {
    // A track that cannot play leaves the old (stopped) channel in place.
    auto channel = m_currentTrack ? m_currentTrack->play(0, 0, m_currentVolume) : nullptr;
    if (!channel) return;
    m_channel = std::move(channel);
    m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &SoundController::handler_onTrackComplete);
}

void SoundController::startMusic() {
    dropChannel();
    // Loaded even with the music off, so that resumeMusic later has a track to play.
    loadRandomTrack();
    if (!m_isMusicEnabled) return;
    m_currentVolume = DEFAULT_VOLUME;
    playCurrentTrack();
}

void SoundController::stopMusic() {
    m_isMusicEnabled = false;
    if (m_channel) m_channel->stop();
}

void SoundController::removeSoundChannel() { dropChannel(); }

void SoundController::resumeMusic() {
    m_isMusicEnabled = true;
    dropChannel();
    playCurrentTrack();
}

void SoundController::lowMusicVolume() {
    if (!m_channel) return;
    m_currentVolume = LOW_VOLUME;
    m_channel->setVolume(m_currentVolume);
}

void SoundController::handler_onTrackComplete(rt::Event&) {
    loadRandomTrack();
    playCurrentTrack();
}
