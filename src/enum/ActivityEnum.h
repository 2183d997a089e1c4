#pragma once

// The activity kinds; other parts compare these values.
class ActivityEnum {
public:
    static constexpr const char* BOOK = "bookActivity";
    static constexpr const char* HUF_AND_PUF = "hufAndPufActivity";
    static constexpr const char* TAPS = "tapsActivity";
    static constexpr const char* PUZZLE = "puzzleActivity";
    static constexpr const char* HIDDEN_OBJECTS = "hiddenObjectsActivity";
};
