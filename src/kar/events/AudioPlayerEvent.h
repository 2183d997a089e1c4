#pragma once
#include "runtime/core/Event.h"

// What the narration player announces: the file loaded, the playing ended.
class AudioPlayerEvent : public rt::Event {
public:
    static constexpr const char* SOUND_LOAD_COMPLETE = "audioPlayerSoundLoadComplete";
    static constexpr const char* SOUND_COMPLETE = "audioPlayerSoundComplete";

    explicit AudioPlayerEvent(const char* type) : rt::Event(type, false, false) {}
    RT_EVENT_CLONE(AudioPlayerEvent)
};
