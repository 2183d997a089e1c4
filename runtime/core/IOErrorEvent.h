#pragma once
#include <string>
#include "runtime/core/Event.h"

namespace rt {

// A load, request or file operation failed; text says why (for logs only).
class IOErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    explicit IOErrorEvent(std::string text) : Event(IO_ERROR), m_text(std::move(text)) {}
    RT_EVENT_CLONE(IOErrorEvent)
    std::string describe() const override { return m_text; }
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace rt
