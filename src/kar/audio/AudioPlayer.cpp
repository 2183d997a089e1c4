/*
 * Streams one sound through at most one channel at a time, and turns the sound's and channel's
 * events into the player's own. open() wires up a new sound; play() and seek() first drop the
 * running channel, then start another at m_storedPosition, which carries the place from one
 * channel to the next. pause() and stop() end the channel and leave the flags that tell the next
 * play() whether to resume.
 */
#include "kar/audio/AudioPlayer.h"
#include <algorithm>
#include <limits>
#include "kar/events/AudioPlayerEvent.h"
#include "runtime/core/IOErrorEvent.h"
#include "runtime/core/ProgressEvent.h"
#include "runtime/media/Sound.h"
#include "runtime/media/SoundChannel.h"

namespace {
std::uint32_t toUint32(double v) {
    // The negated test also catches NaN, and the cap below keeps the cast in range, since
    // converting an unrepresentable double is undefined.
    if (!(v > 0)) return 0;
    return static_cast<std::uint32_t>(std::min(v, static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
}
} // namespace

AudioPlayer::~AudioPlayer() { cleanUp(); }

void AudioPlayer::open(const std::string& url) {
    cleanUp();
    m_url = url;
    m_sound = std::make_shared<rt::Sound>();
    m_sound->addEventListener(rt::Sound::OPEN, this, &AudioPlayer::handler_onSoundOpen);
    m_sound->addEventListener(rt::ProgressEvent::PROGRESS, this, &AudioPlayer::handler_onSoundProgress);
    m_sound->addEventListener(rt::Sound::COMPLETE, this, &AudioPlayer::handler_onSoundLoadComplete);
    m_sound->addEventListener(rt::IOErrorEvent::IO_ERROR, this, &AudioPlayer::handler_onSoundIOError);
    m_sound->load(url);
}

std::shared_ptr<const rt::DecodedAudio> AudioPlayer::recording() const { return m_sound ? m_sound->audio() : nullptr; }

bool AudioPlayer::play(double startMs) {
    // A paused player still counts as playing, so startMs is ignored here and the place saved by
    // pause() survives.
    if (!m_playing) m_storedPosition = std::max(startMs, 0.0);
    dropChannel();
    if (!m_sound) return false;
    m_channel = m_sound->play(m_storedPosition);
    if (!m_channel) return false;
    m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this, &AudioPlayer::handler_onChannelComplete);
    m_playing = true;
    m_pausing = false;
    return true;
}

void AudioPlayer::pause() {
    // The mixed position, not the heard one: what is queued for the speaker
    // still plays out, so resuming here repeats nothing.
    if (m_channel) m_storedPosition = m_channel->position();
    dropChannel();
    m_pausing = true;
}

void AudioPlayer::stop() {
    dropChannel();
    m_playing = false;
    m_pausing = false;
    m_storedPosition = 0;
}

bool AudioPlayer::seek(double ms) {
    if (!m_sound || ms > m_sound->length()) return false;
    dropChannel();
    m_storedPosition = std::max(ms, 0.0);
    // A paused or stopped player only moves its stored position; a paused one then resumes from
    // there.
    if (m_playing && !m_pausing) {
        m_channel = m_sound->play(m_storedPosition);
        if (m_channel)
            m_channel->addEventListener(rt::SoundChannel::SOUND_COMPLETE, this,
                                        &AudioPlayer::handler_onChannelComplete);
    }
    return true;
}

void AudioPlayer::cleanUp() {
    if (m_sound) {
        // Listeners go before close(), so nothing the closing sound sends can reach this player.
        m_sound->removeListenersOf(this);
        m_sound->close();
        m_sound.reset();
    }
    dropChannel();
    m_playing = false;
    m_pausing = false;
    m_storedPosition = 0;
    m_bytesLoaded = m_bytesTotal = 0;
    m_estimatedDuration = 0;
}

double AudioPlayer::position() const { return m_channel ? m_channel->audiblePosition() : m_storedPosition; }

bool AudioPlayer::loadFailed() const { return m_sound && m_sound->failed(); }

void AudioPlayer::dropChannel() {
    if (!m_channel) return;
    // Unhooking before stop() keeps a deliberate halt from being reported as the recording's
    // natural end.
    m_channel->removeListenersOf(this);
    m_channel->stop();
    m_channel.reset();
}

void AudioPlayer::handler_onSoundOpen(rt::Event&) {
    if (m_autoPlay) play();
}

void AudioPlayer::handler_onSoundProgress(rt::ProgressEvent& progress) {
    m_bytesLoaded = toUint32(static_cast<double>(progress.bytesLoaded()));
    m_bytesTotal = toUint32(static_cast<double>(progress.bytesTotal()));
    // No bytes yet would mean dividing by zero. Example: 30000 ms decoded from 250000 of 1000000
    // bytes estimates 120000 ms.
    if (m_bytesLoaded > 0 && m_sound)
        m_estimatedDuration = toUint32(m_sound->length() * m_bytesTotal / m_bytesLoaded);
}

void AudioPlayer::handler_onSoundLoadComplete(rt::Event&) {
    AudioPlayerEvent done(AudioPlayerEvent::SOUND_LOAD_COMPLETE);
    dispatchEvent(done);
}

void AudioPlayer::handler_onSoundIOError(rt::IOErrorEvent& e) {
    rt::IOErrorEvent failure(e.text());
    dispatchEvent(failure);
}

void AudioPlayer::handler_onChannelComplete(rt::Event&) {
    // The state is reset before the event goes out, so a listener that calls play() or open() from
    // it is not undone afterwards.
    stop();
    AudioPlayerEvent done(AudioPlayerEvent::SOUND_COMPLETE);
    dispatchEvent(done);
}
