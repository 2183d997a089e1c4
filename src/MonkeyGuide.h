#pragma once
#include <cstdint>
#include <string>
#include "runtime/backend/headless/Monkey.h"

// What the monkey (random input on virtual time) needs to know of the app:
// the cover is home, its three reading buttons show it, a popup's close
// button, an activity's back button and the Home buttons of the other views
// lead there, and the name
// of each screen for the figures.
class MonkeyGuide {
public:
    static constexpr const char* LINK_OPENER = "true";

    static rt::Monkey::Guide guide();
    // Before the app starts: its own random choices (the music track) follow
    // the seed, so a seed makes the same run every time, and the links a
    // random tap follows start a program that opens nothing, not the
    // browser or a store.
    static void prepare(std::uint64_t seed);
    // "cover", "settings", "parental gate", "parents' area", "page 3 listenAndPlayMode", "lastView", "activityView".
    static std::string screen();
};
