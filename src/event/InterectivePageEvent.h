#pragma once
#include "runtime/core/Event.h"

// Raised by the interactive page when its background is on the stage (and
// fitted, the first time): the page is ready to be shown.
class InterectivePageEvent : public rt::Event {
public:
    static constexpr const char* PAGE_COMPLETED = "interectivePageCompleted";

    explicit InterectivePageEvent(std::string type) : rt::Event(std::move(type)) {}
    RT_EVENT_CLONE(InterectivePageEvent)
};
