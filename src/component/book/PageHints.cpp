/*
 * Counts how long the child has left a page alone and then lets sparkles twinkle over the objects
 * the page reports as untapped. start() takes two callbacks, for the untapped objects and for
 * whether the page is busy; count() sets a single timer, due() runs when it ends, and twinkle()
 * draws. Each tap sets the timer anew, and after MAX_HINTS rounds none is set until the next
 * start().
 */
#include "component/book/PageHints.h"
#include <algorithm>
#include "enum/EmbededResources.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Tween.h"

namespace {

// A sparkle's size: most of the object's smaller side, kept between these
// parts of the stage height, so it is seen over a small bell and does not
// cover a house.
constexpr double SPARKLE_MIN = 0.12, SPARKLE_MAX = 0.25;
constexpr double SPARKLE_SHARE = 0.8;
constexpr double SPARKLE_START_SCALE = 0.2;
constexpr double SPARKLE_TURN_DEGREES = 40;

} // namespace

PageHints::PageHints(std::shared_ptr<rt::DisplayObjectContainer> layer) : m_layer(std::move(layer)) {
    auto& app = rt::NativeApplication::instance();
    app.addEventListener(rt::NativeApplication::DEACTIVATE, this, &PageHints::handler_onDeactivate);
    app.addEventListener(rt::NativeApplication::ACTIVATE, this, &PageHints::handler_onActivate);
}

// The application outlives this object, so its listeners must go.
PageHints::~PageHints() {
    rt::NativeApplication::instance().removeListenersOf(this);
    stop();
}

void PageHints::start(Source source) {
    stop();
    m_source = std::move(source);
    m_counting = true;
    m_shown = 0;
    count();
}

void PageHints::stop() {
    m_counting = false;
    m_due.cancel();
    removeSparkles();
}

void PageHints::tapped() {
    if (m_counting) count();
}

// Cancels before setting, so at most one timer is pending.
void PageHints::count() {
    m_due.cancel();
    if (m_shown >= MAX_HINTS) return;
    m_due = rt::EventLoop::current().callLater(rt::ms(STILLNESS_MS), [this] { due(); }, this);
}

// While the page is busy it looks again at short intervals; once still, a whole new wait begins,
// so no hint comes right after a movement.
void PageHints::due() {
    if (!m_counting) return;
    if (m_source.busy && m_source.busy()) {
        // Looks again until the page is still, then counts anew.
        m_due = rt::EventLoop::current().callLater(rt::ms(BUSY_CHECK_MS), [this] {
            if (m_source.busy && m_source.busy()) return due();
            count();
        }, this);
        return;
    }
    twinkle();
    // A round counts even if twinkle() found nothing to draw.
    ++m_shown;
    count();
}

void PageHints::twinkle() {
    removeSparkles();
    auto targets = m_source.untapped ? m_source.untapped() : std::vector<rt::DisplayObjectPtr>{};
    const rt::Stage* stage = m_layer->stage();
    if (!stage || targets.empty()) return;
    const double stageHeight = stage->stageHeight();
    auto picture = EmbededResources::hintSparkle();
    const rt::Bounds natural = rt::Picture(picture).contentBounds();
    if (natural.width <= 0 || natural.height <= 0) return; // no art: nothing to draw
    for (const auto& target : targets) {
        const rt::Bounds b = target->boundsIn(m_layer.get());
        // On a stage 800 high the size stays between 96 and 200: an object 100 x 150 asks for 80
        // and gets 96, one 400 x 300 asks for 240 and gets 200.
        const double size = std::clamp(SPARKLE_SHARE * std::min(b.width, b.height), SPARKLE_MIN * stageHeight,
                                       SPARKLE_MAX * stageHeight);
        const double scale = size / natural.width;
        auto sparkle = std::make_shared<rt::Picture>(picture);
        sparkle->setName(SPARKLE_NAME);
        sparkle->setMouseEnabled(false);
        // The pivot is the picture's middle, so it grows and turns on the spot over the object's
        // centre.
        sparkle->setPivot(natural.x + natural.width / 2, natural.y + natural.height / 2);
        sparkle->setPosition(b.x + b.width / 2, b.y + b.height / 2);
        sparkle->setScale(SPARKLE_START_SCALE * scale);
        sparkle->setAlpha(0);
        m_layer->addChild(sparkle);
        std::weak_ptr<rt::Picture> weak = sparkle;
        // Fades in, and its end starts the fade out, which removes the sparkle. Both tweens go
        // into m_tweens so that removeSparkles() can kill either one.
        m_tweens.push_back(rt::Tween::to(
            sparkle, TWINKLE_IN_SECONDS, {.alpha = 1, .scaleX = scale, .scaleY = scale, .rotation = SPARKLE_TURN_DEGREES},
            &rt::Easing::backOut, [this, weak, scale] {
                auto s = weak.lock();
                if (!s) return;
                const double small = SPARKLE_START_SCALE * scale;
                m_tweens.push_back(rt::Tween::to(
                    s, TWINKLE_OUT_SECONDS,
                    {.alpha = 0, .scaleX = small, .scaleY = small, .rotation = 2 * SPARKLE_TURN_DEGREES},
                    &rt::Easing::quadIn, [weak] {
                        if (auto done = weak.lock()) done->removeFromParent();
                    }));
            }));
    }
}

void PageHints::removeSparkles() {
    for (auto& t : m_tweens) t->kill();
    m_tweens.clear();
    // Walks a copy, as removing a child changes the layer's list.
    for (const auto& child : std::vector<rt::DisplayObjectPtr>(m_layer->children()))
        if (child->name() == SPARKLE_NAME) child->removeFromParent();
}

// Only the timer stops; m_counting stays set, so coming back starts a full wait.
void PageHints::handler_onDeactivate(rt::Event&) { m_due.cancel(); }

void PageHints::handler_onActivate(rt::Event&) {
    if (m_counting) count();
}
