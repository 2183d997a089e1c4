#include "runtime/display/Stage.h"
#include <cmath>
#include "runtime/core/EventLoop.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Renderer.h"

namespace rt {

Stage::Stage(int width, int height) : m_width(width), m_height(height) { attachToStage(this); }

Stage::~Stage() {
    m_nextFrame.cancel();
    // Objects kept elsewhere outlive the stage; they must not keep pointing at it.
    for (const auto& child : children()) forgetStage(*child);
}

void Stage::setSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    markChanged();
    DisplayEvent e(DisplayEvent::RESIZE);
    dispatchEvent(e);
}

void Stage::setFrameRate(double fps) {
    if (fps <= 0 || fps > 240) return;
    m_frameRate = fps;
    if (m_framesRunning) {
        stopFrames();
        startFrames();
    }
}

void Stage::setQuality(const std::string& q) {
    if (q == "low" || q == "medium" || q == "high" || q == "best") m_quality = q;
}

DisplayObject* Stage::focus() const {
    auto f = m_focus.lock();
    return f ? f.get() : nullptr;
}

Bounds Stage::contentBounds() const { return {0, 0, static_cast<double>(m_width), static_cast<double>(m_height)}; }

void Stage::startFrames() {
    if (m_framesRunning) return;
    m_framesRunning = true;
    m_frameBase = EventLoop::current().now().count();
    m_scheduledFrame = 0;
    scheduleFrame();
}

void Stage::stopFrames() {
    m_framesRunning = false;
    m_nextFrame.cancel();
}

void Stage::scheduleFrame() {
    ++m_scheduledFrame;
    auto when = TimePoint(m_frameBase + static_cast<long long>(std::llround(m_scheduledFrame * 1e6 / m_frameRate)));
    m_nextFrame = EventLoop::current().callAt(when, [this] {
        if (!m_framesRunning) return;
        scheduleFrame();
        frameTick();
    }, this);
}

void Stage::dispatchFrame(DisplayObject& object) {
    object.advanceFrame();
    if (object.hasEventListener(DisplayEvent::ENTER_FRAME)) {
        DisplayEvent e(DisplayEvent::ENTER_FRAME);
        object.dispatchEvent(e);
    }
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        auto children = c->children();
        for (auto& child : children)
            if (child->parent() == c) dispatchFrame(*child);
    }
}

void Stage::frameTick() {
    ++m_frameCount;
    m_inFrameTick = true;
    dispatchFrame(*this);
    m_inFrameTick = false;
}

void Stage::render(Renderer& renderer) {
    renderer.begin(m_width, m_height, m_background);
    DisplayObjectContainer::render(renderer, Matrix{}, 1.0);
    renderer.end();
}

DisplayObjectPtr Stage::objectAt(double x, double y) {
    if (auto hit = objectUnder({x, y}, TAP_TOLERANCE_PX)) return hit;
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
}

void Stage::pointerDown(double x, double y) {
    auto target = objectAt(x, y);
    m_pressed = target;
    MouseEvent e(MouseEvent::MOUSE_DOWN, {x, y});
    target->dispatchEvent(e);
}

void Stage::pointerMove(double x, double y) {
    auto target = objectAt(x, y);
    MouseEvent e(MouseEvent::MOUSE_MOVE, {x, y});
    target->dispatchEvent(e);
    MouseEvent seen(MouseEvent::STAGE_MOUSE_MOVE, {x, y});
    dispatchEvent(seen);
}

void Stage::pointerUp(double x, double y) {
    auto target = objectAt(x, y);
    auto pressed = m_pressed.lock();
    m_pressed.reset();
    MouseEvent up(MouseEvent::MOUSE_UP, {x, y});
    target->dispatchEvent(up);
    MouseEvent seen(MouseEvent::STAGE_MOUSE_UP, {x, y});
    dispatchEvent(seen);
    if (!pressed) return;
    // A click goes to the deepest object that holds both the press and the release.
    for (DisplayObject* o = target.get(); o; o = o->parent()) {
        if (o == pressed.get() || (dynamic_cast<DisplayObjectContainer*>(o) &&
                                   static_cast<DisplayObjectContainer*>(o)->contains(pressed.get()))) {
            if (o->stage() != this) return;
            MouseEvent click(MouseEvent::CLICK, {x, y});
            o->dispatchEvent(click);
            return;
        }
    }
}

void Stage::keyDown(unsigned keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    if (auto* f = focus(); f && f->stage() == this) f->dispatchEvent(e);
    else dispatchEvent(e);
}

void Stage::keyUp(unsigned keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode);
    if (auto* f = focus(); f && f->stage() == this) f->dispatchEvent(e);
    else dispatchEvent(e);
}

} // namespace rt
