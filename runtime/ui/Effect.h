#pragma once
#include <functional>
#include <memory>
#include "runtime/core/EventDispatcher.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Easing.h"
#include "runtime/ui/Animation.h"

namespace rt {

// An effect plays on a target over a duration in seconds: play() takes the
// start values, then the time step drives update(t), a pure function of t
// from 0 to 1 (the easing applied inside). At the end it sends "effectEnd"
// and calls the end callback, once. The target is held weakly: an effect on a
// destroyed target ends quietly.
class Effect : public EventDispatcher {
public:
    Effect() = default;
    ~Effect() override;

    void setTarget(const DisplayObjectPtr& target) { m_target = target; }
    DisplayObjectPtr target() const { return m_target.lock(); }
    double duration() const { return m_duration; }
    void setDuration(double seconds) { m_duration = seconds; }
    Easing::Function easing() const { return m_easing; }
    void setEasing(Easing::Function f) { m_easing = f ? f : &Easing::linear; }
    int repeatCount() const { return m_repeatCount; }
    void setRepeatCount(int n) { m_repeatCount = n; }
    void setOnEnd(std::function<void()> fn) { m_onEnd = std::move(fn); }

    void play();
    void stop();
    // Jumps to the end state and ends.
    void end();
    bool isPlaying() const { return m_animation && m_animation->isPlaying(); }

    // The target's state at t (0 to 1) of the effect. Pure: no clock.
    virtual void update(double t) = 0;

protected:
    // Takes the start values from the target (play() calls it first).
    virtual void begin(DisplayObject& /*target*/) {}
    double eased(double t) const { return m_easing(std::clamp(t, 0.0, 1.0)); }

private:
    void ended();
    std::weak_ptr<DisplayObject> m_target;
    double m_duration = 0.5;
    Easing::Function m_easing = &Easing::linear;
    int m_repeatCount = 1;
    std::function<void()> m_onEnd;
    std::unique_ptr<Animation> m_animation;
};

} // namespace rt
