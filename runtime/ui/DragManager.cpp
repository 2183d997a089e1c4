/*
 * Runs one drag as a small state machine: doDrag() records the state and listens on the stage,
 * moveTo() turns each pointer position into enter, over and exit events, and finish() tears the
 * drag down before sending the drop and complete events. A target joins by calling
 * acceptDragDrop() while moveTo() dispatches the enter event, so m_accepted is read again after
 * that dispatch. Stage, accepted target and last hit are held weakly.
 */
#include "runtime/ui/DragManager.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/DragEvent.h"

namespace rt {

DragManager& DragManager::instance() {
    static DragManager manager;
    return manager;
}

void DragManager::doDrag(const DisplayObjectPtr& initiator, std::shared_ptr<DragSource> source, Point pointer,
                         DisplayObjectPtr dragImage, double xOffset, double yOffset, double imageAlpha) {
    // A running drag is ended first, even when the new arguments then prove unusable and no drag
    // starts.
    if (m_dragging) cancel();
    if (!initiator || !initiator->stage() || !source) return;
    Stage* stage = initiator->stage();
    m_stage = std::static_pointer_cast<Stage>(stage->shared_from_this());
    m_dragging = true;
    m_initiator = initiator;
    m_source = std::move(source);
    m_image = std::move(dragImage);
    m_accepted.reset();
    m_lastHit.reset();
    m_pointerStart = pointer;
    const Point origin = initiator->localToGlobal({0, 0});
    m_imageStart = {origin.x + xOffset, origin.y + yOffset};
    if (m_image) {
        m_image->setMouseEnabled(false);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(m_image.get())) c->setMouseChildren(false);
        m_image->setAlpha(imageAlpha);
        m_image->setPosition(m_imageStart.x, m_imageStart.y);
        stage->addChild(m_image);
    }
    stage->addEventListener(MouseEvent::STAGE_MOUSE_MOVE, this, &DragManager::handler_onMouseMove);
    stage->addEventListener(MouseEvent::STAGE_MOUSE_UP, this, &DragManager::handler_onMouseUp);
    // The finger that held the drag is gone once the app leaves the front.
    NativeApplication::instance().addEventListener(NativeApplication::DEACTIVATE, this,
                                                   &DragManager::handler_onDeactivate);
    moveTo(pointer);
}

void DragManager::acceptDragDrop(const DisplayObjectPtr& target) {
    if (m_dragging) m_accepted = target;
}

bool DragManager::targetUnder(const DisplayObjectPtr& hit) const {
    auto accepted = m_accepted.lock();
    if (!accepted || !hit) return false;
    if (accepted == hit) return true;
    auto* c = dynamic_cast<DisplayObjectContainer*>(accepted.get());
    return c && c->contains(hit.get());
}

void DragManager::moveTo(Point p) {
    auto stage = m_stage.lock();
    if (!stage) return;
    // Measured from the drag's start, not from the last move, so no error builds up: an image
    // starting at 100, with the pointer going from 40 to 55, lands at 115.
    if (m_image) m_image->setPosition(m_imageStart.x + p.x - m_pointerStart.x, m_imageStart.y + p.y - m_pointerStart.y);
    DisplayObjectPtr hit = stage->objectAt(p.x, p.y);
    auto accepted = m_accepted.lock();
    // Exit goes out before enter, so the old target has let go before another object can accept.
    // With accepted cleared, the same move can go on to the enter branch.
    if (accepted && !targetUnder(hit)) {
        m_accepted.reset();
        DragEvent exit(DragEvent::DRAG_EXIT, false, m_source, m_initiator, p, accepted->globalToLocal(p));
        accepted->dispatchEvent(exit);
        accepted.reset();
    }
    // While nothing has accepted, enter is sent when the hit object changes; resting on an object
    // that did not accept does not repeat it.
    if (!accepted && hit && hit != m_lastHit.lock()) {
        DragEvent enter(DragEvent::DRAG_ENTER, true, m_source, m_initiator, p, hit->globalToLocal(p));
        hit->dispatchEvent(enter);
        accepted = m_accepted.lock();
    }
    m_lastHit = hit;
    if (accepted) {
        DragEvent over(DragEvent::DRAG_OVER, false, m_source, m_initiator, p, accepted->globalToLocal(p));
        accepted->dispatchEvent(over);
    }
}

void DragManager::handler_onMouseMove(MouseEvent& e) {
    if (m_dragging) moveTo(e.stagePoint());
}

void DragManager::handler_onMouseUp(MouseEvent& e) {
    if (m_dragging) finish(e.stagePoint(), true);
}

void DragManager::handler_onDeactivate(Event&) { cancel(); }

void DragManager::cancel() {
    if (m_dragging) finish(m_pointerStart, false);
}

void DragManager::finish(Point p, bool drop) {
    auto stage = m_stage.lock();
    DisplayObjectPtr accepted;
    if (drop) {
        // Runs the enter, exit and over logic once more at the release point, so the drop goes by
        // what lies there now and not by the last move.
        moveTo(p);
        accepted = m_accepted.lock();
    } else if (auto left = m_accepted.lock()) {
        // A cancelled drag leaves its target as if the pointer had moved away.
        DragEvent exit(DragEvent::DRAG_EXIT, false, m_source, m_initiator, p, left->globalToLocal(p));
        left->dispatchEvent(exit);
    }
    // State and listeners are cleared before the last events go out, so a drop or complete handler
    // that calls doDrag() finds no drag running.
    m_dragging = false;
    NativeApplication::instance().removeEventListener(NativeApplication::DEACTIVATE, this,
                                                      &DragManager::handler_onDeactivate);
    if (stage) {
        stage->removeEventListener(MouseEvent::STAGE_MOUSE_MOVE, this, &DragManager::handler_onMouseMove);
        stage->removeEventListener(MouseEvent::STAGE_MOUSE_UP, this, &DragManager::handler_onMouseUp);
    }
    if (m_image) m_image->removeFromParent();
    // Moved into locals because the events below still need them once the members are emptied.
    auto initiator = std::move(m_initiator);
    auto source = std::move(m_source);
    m_image.reset();
    m_accepted.reset();
    m_lastHit.reset();
    if (accepted) {
        DragEvent dropEvent(DragEvent::DRAG_DROP, false, source, initiator, p, accepted->globalToLocal(p));
        accepted->dispatchEvent(dropEvent);
    }
    if (initiator) {
        DragEvent done(DragEvent::DRAG_COMPLETE, false, source, initiator, p, initiator->globalToLocal(p),
                       accepted != nullptr);
        initiator->dispatchEvent(done);
    }
}

} // namespace rt
