/*
 * Carries the start and end notices that an Effect sends to its listeners.
 */
#pragma once
#include "runtime/core/Event.h"

namespace rt {

class EffectEvent : public Event {
public:
    static constexpr const char* EFFECT_START = "effectStart";
    static constexpr const char* EFFECT_END = "effectEnd";
    using Event::Event;
    RT_EVENT_CLONE(EffectEvent)
};

} // namespace rt
