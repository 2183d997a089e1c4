#pragma once
#include <memory>
#include <string>

namespace rt {

class EventDispatcher;

// An announcement identified by its kind string. Subclasses carry data and
// override clone() and describe() so recorders can keep and print them.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;

    virtual std::unique_ptr<Event> clone() const { return std::make_unique<Event>(*this); }
    // The event's data as text, for recorders and logs ("" when it has none).
    virtual std::string describe() const { return {}; }

    const std::string& type() const { return m_type; }
    bool bubbles() const { return m_bubbles; }
    bool cancelable() const { return m_cancelable; }
    EventDispatcher* target() const { return m_target; }
    EventDispatcher* currentTarget() const { return m_currentTarget; }

    void stopPropagation() { m_stopped = true; }
    void stopImmediatePropagation() { m_stopped = m_stoppedImmediately = true; }
    bool isPropagationStopped() const { return m_stopped; }
    void preventDefault() { if (m_cancelable) m_defaultPrevented = true; }
    bool isDefaultPrevented() const { return m_defaultPrevented; }

private:
    friend class EventDispatcher;
    std::string m_type;
    bool m_bubbles;
    bool m_cancelable;
    EventDispatcher* m_target = nullptr;
    EventDispatcher* m_currentTarget = nullptr;
    bool m_stopped = false;
    bool m_stoppedImmediately = false;
    bool m_defaultPrevented = false;
};

// Boilerplate for an event subclass: a copy for recorders.
#define RT_EVENT_CLONE(Type) \
    std::unique_ptr<::rt::Event> clone() const override { return std::make_unique<Type>(*this); }

} // namespace rt
