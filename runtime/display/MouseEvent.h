#pragma once
#include <string>
#include "runtime/core/Event.h"
#include "runtime/display/Point.h"

namespace rt {

// Pointer input (mouse or one finger), bubbling from the top-most object hit.
class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* CLICK = "click";
    // Sent on the stage itself after every move and release, whatever the
    // handlers of the object under the pointer did with the ordinary kinds,
    // so a drag or a swipe always hears the pointer let go.
    static constexpr const char* STAGE_MOUSE_MOVE = "stageMouseMove";
    static constexpr const char* STAGE_MOUSE_UP = "stageMouseUp";

    MouseEvent(std::string type, Point stagePoint) : Event(std::move(type), true, false), m_stage(stagePoint) {}
    RT_EVENT_CLONE(MouseEvent)
    std::string describe() const override {
        return std::to_string(static_cast<int>(m_stage.x)) + "," + std::to_string(static_cast<int>(m_stage.y));
    }

    double stageX() const { return m_stage.x; }
    double stageY() const { return m_stage.y; }
    Point stagePoint() const { return m_stage; }

private:
    Point m_stage;
};

} // namespace rt
