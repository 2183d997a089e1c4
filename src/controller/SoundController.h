#pragma once
#include <functional>
#include <memory>
#include "runtime/core/Event.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"

namespace rt {
class Sound;
class SoundChannel;
}

// The background music: one of two tracks at a time, the next one chosen at
// random whenever a track ends (only a channel that played to its end chains;
// a stopped one never does). The volume is 1.0 until the music first plays,
// 0.5 from startMusic on, and 0.15 once the activities lowered it, for every
// later track and resume, until startMusic plays again. A stopped channel
// stays referenced until a new one replaces it, so lowering the volume
// reaches it too.
class SoundController : public rt::Receiver {
public:
    static constexpr double DEFAULT_VOLUME = 0.5;
    static constexpr double LOW_VOLUME = 0.15;

    static SoundController& instance() { return rt::SharedInstance<SoundController>::get(); }

    static constexpr const char* MUSIC_FOLDER = "assets/sound/";
    static const char* const TRACKS[2];

    // Stops the channel and loads a random track; plays it at 0.5 when the
    // music is switched on.
    void startMusic();
    // Switches the music off and stops the channel.
    void stopMusic();
    bool isMusicEnabled() const { return m_isMusicEnabled; }
    // Changes only the switch; never starts or stops sound.
    void setIsMusicEnabled(bool enabled) { m_isMusicEnabled = enabled; }
    // Stops the channel; the switch stays as it is.
    void removeSoundChannel();
    // Switches the music on and plays the current track again from its
    // beginning at the current volume; before any track was loaded it only
    // switches on.
    void resumeMusic();
    // The volume becomes 0.15, applied to the channel, once a channel has
    // existed; before that nothing changes.
    void lowMusicVolume();

    const std::shared_ptr<rt::SoundChannel>& channel() const { return m_channel; }
    const std::shared_ptr<rt::Sound>& currentTrack() const { return m_currentTrack; }
    double currentVolume() const { return m_currentVolume; }
    // Where the random numbers in [0, 1) come from (tests fix them).
    void setRandomSource(std::function<double()> random) { m_random = std::move(random); }
    // The track chosen for a random number r: the nearest integer to
    // r x (tracks - 1), halves rounded up.
    static size_t trackIndexFor(double r);

private:
    friend class rt::SharedInstance<SoundController>;
    SoundController();
    ~SoundController() override;

    void loadRandomTrack();
    void playCurrentTrack();
    void dropChannel();
    void handler_onTrackComplete(rt::Event& e);

    bool m_isMusicEnabled = true;
    double m_currentVolume = 1.0;
    std::shared_ptr<rt::Sound> m_currentTrack;
    std::shared_ptr<rt::SoundChannel> m_channel;
    std::function<double()> m_random;
};
