#pragma once
#include "runtime/core/Event.h"

namespace rt {

// Kinds of the component life cycle.
class ComponentEvent : public Event {
public:
    static constexpr const char* PREINITIALIZE = "preinitialize";
    static constexpr const char* INITIALIZE = "initialize";
    static constexpr const char* CREATION_COMPLETE = "creationComplete";
    static constexpr const char* UPDATE_COMPLETE = "updateComplete";
    static constexpr const char* APPLICATION_COMPLETE = "applicationComplete";
    // An image's picture is there to be drawn.
    static constexpr const char* READY = "ready";
    using Event::Event;
    RT_EVENT_CLONE(ComponentEvent)
};

} // namespace rt
