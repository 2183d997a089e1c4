#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "runtime/core/CallHandle.h"
#include "runtime/core/Receiver.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace rt {
class Event;
class Tween;
}

// Hints for a child who does not know what to tap. Once started on a page,
// after STILLNESS_MS of stillness the objects the page names (those not yet
// tapped) twinkle once: a sparkle is drawn over each in the layer, the
// objects themselves are never touched. It comes again after each further
// STILLNESS_MS, at most MAX_HINTS times a showing.
//
// Stillness is time without a tap while nothing on the page moves: a hint
// that comes due while a segment plays (or a pig is dragged or slides home)
// waits for it to end and then counts a whole STILLNESS_MS afresh, so no
// sparkle ever lands on a moving scene. While the app is in the background
// nothing counts; coming back starts the count again.
class PageHints : public rt::Receiver {
public:
    static constexpr long long STILLNESS_MS = 8000;
    static constexpr int MAX_HINTS = 3;
    // How often a hint that came due during a segment looks again.
    static constexpr long long BUSY_CHECK_MS = 100;
    // A twinkle: the sparkle grows and turns in, then shrinks and fades out.
    static constexpr double TWINKLE_IN_SECONDS = 0.4;
    static constexpr double TWINKLE_OUT_SECONDS = 0.5;
    static constexpr const char* SPARKLE_NAME = "hintSparkle";

    struct Source {
        // The objects to twinkle over now: on the stage, shown, not yet tapped.
        std::function<std::vector<rt::DisplayObjectPtr>()> untapped;
        // Whether anything on the page is moving (a segment, a drag).
        std::function<bool()> busy;
    };

    // Sparkles are drawn in layer, which lies over the scene and takes no taps.
    explicit PageHints(std::shared_ptr<rt::DisplayObjectContainer> layer);
    ~PageHints() override;

    // Counts from now, with no hint shown yet on this showing.
    void start(Source source);
    // Ends the count and takes any sparkle away (the page is cleared).
    void stop();
    // An object was tapped: the count starts again.
    void tapped();

    bool counting() const { return m_counting; }
    int hintsShown() const { return m_shown; }

private:
    void count();
    void due();
    void twinkle();
    void removeSparkles();
    void handler_onDeactivate(rt::Event& e);
    void handler_onActivate(rt::Event& e);

    std::shared_ptr<rt::DisplayObjectContainer> m_layer;
    Source m_source;
    bool m_counting = false;
    int m_shown = 0;
    rt::CallHandle m_due;
    std::vector<std::shared_ptr<rt::Tween>> m_tweens;
};
