/*
 * Builds an event from its kind string and two flags.
 */
#include "runtime/core/Event.h"

namespace rt {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : m_type(std::move(type)), m_bubbles(bubbles), m_cancelable(cancelable) {}

} // namespace rt
