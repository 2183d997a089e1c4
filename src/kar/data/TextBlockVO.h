#pragma once
#include <optional>
#include <string>

// One highlighted unit of a page text: its display text (markers removed),
// when the narration speaks it, and its markers.
class TextBlockVO {
public:
    std::string text;
    // "length" and "start" of the file: informational, never used for display or timing.
    int length = 0;
    int startIndex = 0;
    // Seconds into the narration recording; 0 when the file says null.
    double textBlockStartTime = 0;
    bool placeForEvent = false;
    bool placeForLineBreak = false;
    // The event marker's name; none without an event marker ("" for "@@").
    std::optional<std::string> KeyframeWord;
};
