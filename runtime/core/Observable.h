/*
 * Holds one value and compares each new one with it. Only a difference is stored and then
 * announced through the owner, so a listener that calls get() during the dispatch already reads
 * the new value.
 */
#pragma once
#include <string>
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/PropertyChangeEvent.h"

namespace rt {

// A bindable value: setting a different value dispatches "propertyChange" on its owner.
template <class T>
class Observable {
public:
    Observable(EventDispatcher& owner, std::string name, T initial = T{})
        : m_owner(owner), m_name(std::move(name)), m_value(std::move(initial)) {}

    const T& get() const { return m_value; }
    operator const T&() const { return m_value; }

    void set(const T& value) {
        if (value == m_value) return;
        // Copied before the overwrite, because the event carries both values.
        T old = m_value;
        m_value = value;
        PropertyChangeEvent e(m_name, old, value, PropertyChangeEvent::textOf(old),
                              PropertyChangeEvent::textOf(value));
        m_owner.dispatchEvent(e);
    }
    Observable& operator=(const T& value) {
        set(value);
        return *this;
    }
    const std::string& name() const { return m_name; }

private:
    // Only a reference is kept, so the owner must outlive this object.
    EventDispatcher& m_owner;
    std::string m_name;
    T m_value;
};

} // namespace rt
