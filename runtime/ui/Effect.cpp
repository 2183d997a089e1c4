/*
 * Drives an effect through an Animation that play() builds afresh, with update() as its step and
 * ended() as its finish. Without a live target play() does nothing.
 */
#include "runtime/ui/Effect.h"
#include "runtime/ui/EffectEvent.h"

namespace rt {

Effect::~Effect() = default;

void Effect::play() {
    auto t = target();
    if (!t) return;
    if (m_animation) m_animation->stop();
    begin(*t);
    m_animation = std::make_unique<Animation>(m_duration, [this](double p) { update(p); }, [this] { ended(); });
    m_animation->setRepeatCount(m_repeatCount);
    EffectEvent start(EffectEvent::EFFECT_START);
    dispatchEvent(start);
    m_animation->start();
}

void Effect::stop() {
    if (m_animation) m_animation->stop();
}

void Effect::end() {
    if (m_animation) m_animation->end();
}

void Effect::ended() {
    // A listener may destroy this effect during the dispatch; the token shows that before m_onEnd
    // is read.
    auto life = lifeToken();
    EffectEvent e(EffectEvent::EFFECT_END);
    dispatchEvent(e);
    if (life.expired()) return;
    if (auto cb = m_onEnd) cb();
}

} // namespace rt
