/*
 * Event kinds of the tree as string constants: a container dispatches the added and removed pair
 * on the child concerned, and attachToStage dispatches the stage pair as the stage pointer
 * changes.
 */
#pragma once
#include "runtime/core/Event.h"

namespace rt {

// Kinds sent by the display tree itself.
class DisplayEvent : public Event {
public:
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    using Event::Event;
    RT_EVENT_CLONE(DisplayEvent)
};

} // namespace rt
