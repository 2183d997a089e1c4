/*
 * Follows one stroke from a press on the target to the release anywhere on the stage, then judges
 * its length, slope and duration. The press handler records the start point and time and begins to
 * listen on the stage; the release handler stops listening before it decides whether to dispatch
 * the swipe.
 */
#include "runtime/ui/SwipeGesture.h"
#include <cmath>
#include "runtime/core/EventLoop.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/TransformGestureEvent.h"

namespace rt {

SwipeGesture::SwipeGesture(const DisplayObjectPtr& target) : m_target(target) {
    if (target) target->addEventListener(MouseEvent::MOUSE_DOWN, this, &SwipeGesture::handler_onMouseDown);
}

SwipeGesture::~SwipeGesture() {
    detachStage();
    if (auto t = m_target.lock()) t->removeListenersOf(this);
}

void SwipeGesture::detachStage() {
    if (auto s = m_stage.lock()) s->removeEventListener(MouseEvent::STAGE_MOUSE_UP, this, &SwipeGesture::handler_onStageMouseUp);
    m_stage.reset();
    m_tracking = false;
}

void SwipeGesture::handler_onMouseDown(MouseEvent& e) {
    auto target = m_target.lock();
    if (!target || !target->stage()) return;
    // Clears a stroke whose release never arrived, so that one stage listener at most is left in
    // place.
    detachStage();
    m_start = e.stagePoint();
    m_startTime = EventLoop::hasCurrent() ? EventLoop::current().now() : TimePoint(0);
    m_tracking = true;
    auto stage = std::static_pointer_cast<DisplayObject>(target->stage()->shared_from_this());
    m_stage = stage;
    stage->addEventListener(MouseEvent::STAGE_MOUSE_UP, this, &SwipeGesture::handler_onStageMouseUp);
}

void SwipeGesture::handler_onStageMouseUp(MouseEvent& e) {
    // Read first, because detachStage() resets the flag.
    const bool tracking = m_tracking;
    detachStage();
    auto target = m_target.lock();
    if (!tracking || !target) return;
    const double dx = e.stageX() - m_start.x, dy = e.stageY() - m_start.y;
    const long long took = EventLoop::hasCurrent() ? toMs(EventLoop::current().now() - m_startTime) : 0;
    // Sideways travel must be at least twice the vertical: 60 across passes with 30 down, but not
    // with 31. The limits themselves still pass, so a level stroke of 40 px in 800 ms counts.
    if (std::abs(dx) < MIN_DISTANCE_PX || std::abs(dx) < 2 * std::abs(dy) || took > MAX_DURATION_MS) return;
    TransformGestureEvent swipe(TransformGestureEvent::GESTURE_SWIPE, dx > 0 ? 1 : -1, 0);
    target->dispatchEvent(swipe);
}

} // namespace rt
