#pragma once
#include <memory>
#include "runtime/core/Event.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Point.h"
#include "runtime/ui/DragSource.h"

namespace rt {

// Drag and drop: "dragEnter" bubbles from the object under the pointer (a
// target accepts with DragManager::acceptDragDrop); "dragOver", "dragExit"
// and "dragDrop" go to the accepting target; "dragComplete" to the object
// the drag started from. localX/localY are in the receiving target's space.
class DragEvent : public Event {
public:
    static constexpr const char* DRAG_ENTER = "dragEnter";
    static constexpr const char* DRAG_OVER = "dragOver";
    static constexpr const char* DRAG_EXIT = "dragExit";
    static constexpr const char* DRAG_DROP = "dragDrop";
    static constexpr const char* DRAG_COMPLETE = "dragComplete";

    DragEvent(std::string type, bool bubbles, std::shared_ptr<DragSource> source, DisplayObjectPtr initiator,
              Point stagePoint, Point local, bool dropped = false)
        : Event(std::move(type), bubbles, false), m_source(std::move(source)), m_initiator(std::move(initiator)),
          m_stage(stagePoint), m_local(local), m_dropped(dropped) {}
    RT_EVENT_CLONE(DragEvent)
    std::string describe() const override {
        return std::to_string(static_cast<int>(m_local.x)) + "," + std::to_string(static_cast<int>(m_local.y));
    }

    const std::shared_ptr<DragSource>& dragSource() const { return m_source; }
    const DisplayObjectPtr& dragInitiator() const { return m_initiator; }
    double stageX() const { return m_stage.x; }
    double stageY() const { return m_stage.y; }
    double localX() const { return m_local.x; }
    double localY() const { return m_local.y; }
    // On "dragComplete": whether a target received the drop.
    bool dropped() const { return m_dropped; }

private:
    std::shared_ptr<DragSource> m_source;
    DisplayObjectPtr m_initiator;
    Point m_stage, m_local;
    bool m_dropped;
};

} // namespace rt
