#pragma once
#include "runtime/core/Event.h"

namespace rt {

// A swipe: offsetX is 1 for a swipe to the right and -1 to the left.
class TransformGestureEvent : public Event {
public:
    static constexpr const char* GESTURE_SWIPE = "gestureSwipe";
    TransformGestureEvent(std::string type, double offsetX, double offsetY)
        : Event(std::move(type), true, false), m_offsetX(offsetX), m_offsetY(offsetY) {}
    RT_EVENT_CLONE(TransformGestureEvent)
    std::string describe() const override { return std::to_string(static_cast<int>(m_offsetX)); }
    double offsetX() const { return m_offsetX; }
    double offsetY() const { return m_offsetY; }

private:
    double m_offsetX, m_offsetY;
};

} // namespace rt
