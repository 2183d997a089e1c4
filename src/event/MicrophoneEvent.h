/*
 * Carries one blowing level from the sender to its listeners. The constructor stores the number
 * unchanged, so keeping it within the range is the sender's task.
 */
#pragma once
#include <string>
#include "runtime/core/Event.h"

// The blowing level the microphone controller announces, 0 to 100.
class MicrophoneEvent : public rt::Event {
public:
    static constexpr const char* MICROPHONE_CHANGE_ACTIVITY = "microphoneChangeActivityEvent";

    MicrophoneEvent(std::string type, int activity) : rt::Event(std::move(type)), m_activity(activity) {}
    RT_EVENT_CLONE(MicrophoneEvent)
    std::string describe() const override { return std::to_string(m_activity); }
    int activity() const { return m_activity; }

private:
    int m_activity;
};
