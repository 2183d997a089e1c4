#pragma once
#include <string>

// One entry of a page's animation command list: a clip entry (an object of
// the scene, its start and finish frames, a mode, optionally a sound) or a
// command entry (a word and its argument).
struct ScriptEntryVO {
    static constexpr const char* WAIT_FOR_TEXT = "wait_for_text";
    static constexpr const char* STOP_ANIMATION = "stop_animation";
    static constexpr const char* CONTINUE_ANIMATION = "continue_animation";
    static constexpr const char* STOP_READ = "stop_read";
    static constexpr const char* START_READ = "start_read";
    static constexpr const char* VISIBILITY = "visibility";
    static constexpr const char* DELAY = "delay";
    static constexpr const char* CONTINUE = "continue";

    bool isClip = false;
    // The object of a clip entry, or the command word.
    std::string name;
    int startFrame = 0;
    int finishFrame = 0;
    // "continue" goes on at once; any other word waits for the finish frame.
    std::string mode;
    // Below "assets/sound/"; empty for none.
    std::string sound;
    // "wait_for_text": "stop_animation" or "continue_animation"; "visibility":
    // the object; "delay": the time in milliseconds, as written.
    std::string argument;
    // "visibility": shown or hidden.
    bool visible = false;
};
