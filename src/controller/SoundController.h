#pragma once
#include <memory>
#include "runtime/core/SharedInstance.h"

namespace rt {
class Sound;
class SoundChannel;
}

// The background music. Here: the music switch and the operations start-up
// and the lock-screen check use; choosing and starting tracks comes with
// the cover.
class SoundController {
public:
    static constexpr double DEFAULT_VOLUME = 0.5;
    static constexpr double LOW_VOLUME = 0.15;

    static SoundController& instance() { return rt::SharedInstance<SoundController>::get(); }

    bool isMusicEnabled() const { return m_isMusicEnabled; }
    // Changes only the switch; never starts or stops sound.
    void setIsMusicEnabled(bool enabled) { m_isMusicEnabled = enabled; }
    // Stops the channel; the switch stays as it is.
    void removeSoundChannel();
    // Switches the music on and plays the current track again from its
    // beginning; before any track was loaded it only switches on.
    void resumeMusic();

    const std::shared_ptr<rt::SoundChannel>& channel() const { return m_channel; }

private:
    friend class rt::SharedInstance<SoundController>;
    SoundController();
    ~SoundController();

    bool m_isMusicEnabled = true;
    double m_currentVolume = 1.0;
    std::shared_ptr<rt::Sound> m_currentTrack;
    std::shared_ptr<rt::SoundChannel> m_channel;
};
