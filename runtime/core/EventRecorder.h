#pragma once
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/EventDispatcher.h"

namespace rt {

// Captures every event of the kinds it listens to, with its data, so a test
// can assert "exactly these events, in this order".
class EventRecorder : public Receiver {
public:
    void listen(EventDispatcher& dispatcher, const std::string& type);
    void listen(EventDispatcher& dispatcher, std::initializer_list<std::string> types) {
        for (const auto& t : types) listen(dispatcher, t);
    }

    const std::vector<std::unique_ptr<Event>>& events() const { return m_events; }
    std::vector<std::string> types() const;
    // "type" or "type data" per event.
    std::vector<std::string> lines() const;
    size_t count(const std::string& type) const;
    void clear() { m_events.clear(); }

    template <class E>
    const E* at(size_t i) const {
        return i < m_events.size() ? dynamic_cast<const E*>(m_events[i].get()) : nullptr;
    }

private:
    std::vector<std::unique_ptr<Event>> m_events;
};

} // namespace rt
