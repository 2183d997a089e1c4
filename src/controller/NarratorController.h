#pragma once
#include <memory>
#include "runtime/core/SharedInstance.h"

namespace rt {
class Sound;
class SoundChannel;
}

// Plays the activity prompts and praise, one sound at a time. Here: stop(), which start-up uses
// when the app goes to the background; the sounds come with the activities.
class NarratorController {
public:
    static NarratorController& instance() { return rt::SharedInstance<NarratorController>::get(); }

    // Stops the current sound; nothing playing, nothing happens.
    void stop();

private:
    friend class rt::SharedInstance<NarratorController>;
    NarratorController() = default;
    ~NarratorController();

    std::shared_ptr<rt::Sound> m_sound;
    std::shared_ptr<rt::SoundChannel> m_channel;
};
