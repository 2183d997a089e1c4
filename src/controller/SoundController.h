#pragma once
#include <memory>
#include "runtime/core/Event.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"

namespace rt {
class Sound;
class SoundChannel;
}

// The background music: one of two tracks at a time, the next one chosen at
// random whenever a track ends. Here: starting the music, the music switch
// and the operations start-up and the lock-screen check use; the volume
// changes come with the cover and the activities.
class SoundController : public rt::Receiver {
public:
    static constexpr double DEFAULT_VOLUME = 0.5;
    static constexpr double LOW_VOLUME = 0.15;

    static SoundController& instance() { return rt::SharedInstance<SoundController>::get(); }

    static constexpr const char* MUSIC_FOLDER = "assets/sound/";
    static const char* const TRACKS[2];

    // Loads a random track; plays it at 0.5 when the music is switched on.
    void startMusic();
    bool isMusicEnabled() const { return m_isMusicEnabled; }
    // Changes only the switch; never starts or stops sound.
    void setIsMusicEnabled(bool enabled) { m_isMusicEnabled = enabled; }
    // Stops the channel; the switch stays as it is.
    void removeSoundChannel();
    // Switches the music on and plays the current track again from its
    // beginning; before any track was loaded it only switches on.
    void resumeMusic();

    const std::shared_ptr<rt::SoundChannel>& channel() const { return m_channel; }
    const std::shared_ptr<rt::Sound>& currentTrack() const { return m_currentTrack; }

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
};
