#pragma once
#include <string>
#include "runtime/core/Event.h"

// Sent by the puzzle engine itself (not bubbling) when the last piece is placed.
class PuzzleEvent : public rt::Event {
public:
    static constexpr const char* PUZZLE_COMPLETE = "puzzleCompleteEvent";

    explicit PuzzleEvent(std::string type) : rt::Event(std::move(type)) {}
    RT_EVENT_CLONE(PuzzleEvent)
};
