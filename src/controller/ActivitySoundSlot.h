#pragma once
#include <memory>
#include <string>
#include "runtime/core/Receiver.h"

namespace rt {
class Event;
class Sound;
class SoundChannel;
}

// At most one sound of "assets/sound/activity/" playing: starting one cuts
// off the one before. A file that cannot be loaded plays as silence and is
// logged once.
class ActivitySoundSlot : public rt::Receiver {
public:
    static constexpr const char* FOLDER = "assets/sound/activity/";

    ~ActivitySoundSlot() override;

    // Plays the file from its beginning at volume 1, loops times (0 and 1: once).
    void play(const std::string& fileName, int loops = 0);
    // Stops and drops the current sound; nothing playing, nothing happens.
    void stop();

    const std::shared_ptr<rt::Sound>& sound() const { return m_sound; }
    const std::shared_ptr<rt::SoundChannel>& channel() const { return m_channel; }

private:
    void handler_onLoadError(rt::Event& e);

    std::shared_ptr<rt::Sound> m_sound;
    std::shared_ptr<rt::SoundChannel> m_channel;
};
