#pragma once
#include <string>
#include <variant>
#include "runtime/core/Event.h"

// The one announcement an activity sends the activity screen: the child has
// finished a game. It bubbles from the activity's page, so it reaches the
// screen's page container.
class ActivityGameEvent : public rt::Event {
public:
    static constexpr const char* ACTIVITY_COMPLETED = "activityCompletedEvent";

    // The activity's own result (a size kind, a score); the screen does not read it.
    using ResultValue = std::variant<double, std::string>;

    explicit ActivityGameEvent(std::string type, bool bubbles = true) : rt::Event(std::move(type), bubbles) {}
    RT_EVENT_CLONE(ActivityGameEvent)
    std::string describe() const override { return awardType + (puzzlePieces.empty() ? "" : " " + puzzlePieces); }

    ResultValue resultValue = 0.0;
    // "goodAward", "greatAward" or "excellentAward".
    std::string awardType;
    // The puzzle's number of pieces in decimal ("6", "9", "15"); empty for the others.
    std::string puzzlePieces;
};
