/*
 * Carries only its type string, by which listeners tell a tick from the completion.
 */
#pragma once
#include "runtime/core/Event.h"

namespace rt {

class TimerEvent : public Event {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";
    explicit TimerEvent(std::string type) : Event(std::move(type)) {}
    RT_EVENT_CLONE(TimerEvent)
};

} // namespace rt
