#pragma once
#include <functional>
#include <memory>
#include <optional>
#include "runtime/core/Receiver.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Easing.h"
#include "runtime/ui/Animation.h"

namespace rt {

// Moves, scales, turns or fades a display object to end values over a
// duration in seconds with an easing, then calls back once. A started tween
// keeps itself alive until it ends or is killed; it holds its target weakly.
class Tween : public Receiver, public std::enable_shared_from_this<Tween> {
public:
    struct Props {
        std::optional<double> x, y, alpha, scaleX, scaleY, rotation;
    };

    Tween(const DisplayObjectPtr& target, double seconds, Props to, Easing::Function ease = &Easing::linear,
          std::function<void()> onComplete = {});
    ~Tween() override;

    // Creates and starts one.
    static std::shared_ptr<Tween> to(const DisplayObjectPtr& target, double seconds, Props to,
                                     Easing::Function ease = &Easing::linear, std::function<void()> onComplete = {});

    // Takes the start values now and runs on the loop's clock.
    void start();
    // Stops where it is, without the callback.
    void kill();
    bool isActive() const { return m_animation.isPlaying(); }

    // The target's state at t from 0 to 1 (start values taken at start()). Pure.
    void update(double t);

private:
    void completed();
    std::weak_ptr<DisplayObject> m_target;
    Props m_to, m_from;
    Easing::Function m_ease;
    std::function<void()> m_onComplete;
    Animation m_animation;
    std::shared_ptr<Tween> m_self;
};

} // namespace rt
