/*
 * Runs an Animation whose progress goes to update(), which mixes start and end values and writes
 * them to the target. start() takes the start values and a reference to the tween itself; kill()
 * and completed() give that reference up. Once the target has died, updates do nothing and the
 * callback is not run.
 */
#include "runtime/ui/Tween.h"

namespace rt {

Tween::Tween(const DisplayObjectPtr& target, double seconds, Props to, Easing::Function ease,
             std::function<void()> onComplete)
    : m_target(target), m_to(to), m_ease(ease ? ease : &Easing::linear), m_onComplete(std::move(onComplete)),
      m_animation(seconds, [this](double t) { update(t); }, [this] { completed(); }) {}

Tween::~Tween() = default;

std::shared_ptr<Tween> Tween::to(const DisplayObjectPtr& target, double seconds, Props to, Easing::Function ease,
                                 std::function<void()> onComplete) {
    auto tween = std::make_shared<Tween>(target, seconds, to, ease, std::move(onComplete));
    tween->start();
    return tween;
}

// The tween must be owned by a shared_ptr, as to() provides, for shared_from_this() to work. With
// the target gone it does not start, so no callback follows.
void Tween::start() {
    auto t = m_target.lock();
    if (!t) return;
    m_from = {t->x(), t->y(), t->alpha(), t->scaleX(), t->scaleY(), t->rotation()};
    m_self = shared_from_this();
    m_animation.start();
}

void Tween::kill() {
    m_animation.stop();
    // This may destroy the tween if nobody else holds it, so it has to come last.
    m_self.reset();
}

void Tween::update(double t) {
    auto target = m_target.lock();
    if (!target) return;
    const double e = t >= 1 ? 1 : m_ease(t);
    auto mix = [e, t](const std::optional<double>& from, const std::optional<double>& to, double now) {
        // A property without an end value is written back as it is now, so changes made to it
        // elsewhere during the tween stay.
        if (!to) return now;
        if (t >= 1) return *to; // the end value exactly
        const double f = from ? *from : now;
        // From 10 to 30 with an eased progress of 0.25 this gives 15.
        return f + (*to - f) * e;
    };
    target->setX(mix(m_from.x, m_to.x, target->x()));
    target->setY(mix(m_from.y, m_to.y, target->y()));
    target->setAlpha(mix(m_from.alpha, m_to.alpha, target->alpha()));
    target->setScaleX(mix(m_from.scaleX, m_to.scaleX, target->scaleX()));
    target->setScaleY(mix(m_from.scaleY, m_to.scaleY, target->scaleY()));
    target->setRotation(mix(m_from.rotation, m_to.rotation, target->rotation()));
}

void Tween::completed() {
    auto keep = m_self; // the callback may drop the last other reference
    m_self.reset();
    if (m_target.expired()) return;
    if (auto cb = m_onComplete) cb();
}

} // namespace rt
