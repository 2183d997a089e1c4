/*
 * Carries one change twice over: as std::any for listeners that know the value's type, and as text
 * for describe(), which needs no type. The sender makes both forms, with textOf() as the helper
 * for the text.
 */
#pragma once
#include <any>
#include <sstream>
#include <string>
#include <type_traits>
#include "runtime/core/Event.h"

namespace rt {

// "propertyChange": sent by an observable value with its name, old and new value.
class PropertyChangeEvent : public Event {
public:
    static constexpr const char* PROPERTY_CHANGE = "propertyChange";

    PropertyChangeEvent(std::string property, std::any oldValue, std::any newValue, std::string oldText,
                        std::string newText)
        : Event(PROPERTY_CHANGE), m_property(std::move(property)), m_old(std::move(oldValue)),
          m_new(std::move(newValue)), m_oldText(std::move(oldText)), m_newText(std::move(newText)) {}
    RT_EVENT_CLONE(PropertyChangeEvent)
    std::string describe() const override { return m_property + " " + m_oldText + " -> " + m_newText; }

    const std::string& property() const { return m_property; }
    // Read with std::any_cast to the exact stored type: an int asked for as double throws
    // std::bad_any_cast.
    const std::any& oldValue() const { return m_old; }
    const std::any& newValue() const { return m_new; }
    const std::string& oldText() const { return m_oldText; }
    const std::string& newText() const { return m_newText; }

    // bool is tested first because it is arithmetic too and would stream as 1 or 0. Types that are
    // neither arithmetic nor convertible to a string give "?".
    template <class T>
    static std::string textOf(const T& v) {
        if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
        else if constexpr (std::is_arithmetic_v<T> || std::is_convertible_v<T, std::string>) {
            std::ostringstream out;
            out << v;
            return out.str();
        } else return "?";
    }

private:
    std::string m_property;
    std::any m_old, m_new;
    std::string m_oldText, m_newText;
};

} // namespace rt
