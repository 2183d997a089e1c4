#pragma once
#include <memory>
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/Time.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/MouseEvent.h"

namespace rt {

// Turns a quick, mostly horizontal stroke that starts on the target into a
// "gestureSwipe" on the target (offsetX +1 to the right, -1 to the left).
// The owner keeps the gesture; it ends with it or with the target.
class SwipeGesture : public Receiver {
public:
    static constexpr double MIN_DISTANCE_PX = 40;
    static constexpr long long MAX_DURATION_MS = 800;

    explicit SwipeGesture(const DisplayObjectPtr& target);
    ~SwipeGesture() override;

private:
    void handler_onMouseDown(MouseEvent& e);
    void handler_onStageMouseUp(MouseEvent& e);
    void detachStage();

    std::weak_ptr<DisplayObject> m_target;
    std::weak_ptr<DisplayObject> m_stage;
    Point m_start;
    TimePoint m_startTime{0};
    bool m_tracking = false;
};

} // namespace rt
