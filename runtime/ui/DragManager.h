#pragma once
#include <memory>
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/ui/DragSource.h"

namespace rt {

class Stage;

// One drag at a time. doDrag() starts it from an initiator at the pointer's
// stage position: the drag image (a separate object, never hit by the
// pointer) starts at the initiator's stage position plus the offset, with
// its own alpha, and follows the pointer. The drop goes only to a target
// that accepted the drag on "dragEnter" and still lies under the pointer
// when it is released; a release anywhere else delivers nothing.
class DragManager : public Receiver {
public:
    static DragManager& instance();

    void doDrag(const DisplayObjectPtr& initiator, std::shared_ptr<DragSource> source, Point stagePointer,
                DisplayObjectPtr dragImage = nullptr, double xOffset = 0, double yOffset = 0, double imageAlpha = 0.5);
    // Called from a "dragEnter" handler.
    void acceptDragDrop(const DisplayObjectPtr& target);
    bool isDragging() const { return m_dragging; }
    const DisplayObjectPtr& dragImage() const { return m_image; }
    // Ends a drag without a drop (e.g. the app went to the background).
    void cancel();

private:
    DragManager() = default;
    void handler_onMouseMove(MouseEvent& e);
    void handler_onMouseUp(MouseEvent& e);
    void handler_onDeactivate(Event& e);
    void moveTo(Point p);
    void finish(Point p, bool drop);
    bool targetUnder(const DisplayObjectPtr& hit) const;

    bool m_dragging = false;
    std::weak_ptr<Stage> m_stage;
    DisplayObjectPtr m_initiator;
    std::shared_ptr<DragSource> m_source;
    DisplayObjectPtr m_image;
    Point m_imageStart, m_pointerStart;
    std::weak_ptr<DisplayObject> m_accepted;
    std::weak_ptr<DisplayObject> m_lastHit;
};

} // namespace rt
