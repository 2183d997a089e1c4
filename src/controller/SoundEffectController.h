#pragma once
#include <memory>
#include "runtime/core/SharedInstance.h"

namespace rt {
class Sound;
class SoundChannel;
}

// Plays the button click and the activity effects, one sound at a time. Here: stop(), which start-up uses
// when the app goes to the background; the sounds come with the activities.
class SoundEffectController {
public:
    static SoundEffectController& instance() { return rt::SharedInstance<SoundEffectController>::get(); }

    // Stops the current sound; nothing playing, nothing happens.
    void stop();

private:
    friend class rt::SharedInstance<SoundEffectController>;
    SoundEffectController() = default;
    ~SoundEffectController();

    std::shared_ptr<rt::Sound> m_sound;
    std::shared_ptr<rt::SoundChannel> m_channel;
};
