/*
 * Stores a copy of each event heard, in order of arrival, and reports the copies as kinds, lines
 * or counts.
 */
#include "runtime/core/EventRecorder.h"

namespace rt {

void EventRecorder::listen(EventDispatcher& dispatcher, const std::string& type) {
    // The event belongs to whoever dispatched it, so a clone is kept. Naming this recorder as
    // owner ends the subscription when it is destroyed.
    dispatcher.addEventListener(type, [this](Event& e) { m_events.push_back(e.clone()); }, this);
}

std::vector<std::string> EventRecorder::types() const {
    std::vector<std::string> out;
    for (const auto& e : m_events) out.push_back(e->type());
    return out;
}

std::vector<std::string> EventRecorder::lines() const {
    std::vector<std::string> out;
    for (const auto& e : m_events) {
        std::string data = e->describe();
        out.push_back(data.empty() ? e->type() : e->type() + " " + data);
    }
    return out;
}

size_t EventRecorder::count(const std::string& type) const {
    size_t n = 0;
    for (const auto& e : m_events) n += e->type() == type;
    return n;
}

} // namespace rt
