/*
 * Runs the root of the display tree: it times frames on an event loop, walks the tree each tick,
 * draws it through a Renderer and routes pointer and key input to objects. Ticks and drawing are
 * separate paths: a tick only advances objects and dispatches ENTER_FRAME, while a caller asks for
 * the drawing with its own renderer and viewport. Drawing is either whole or limited to what
 * differs from the last recorded frame, and both count in m_framesDrawn, which sets the deadlines
 * for bitmaps made ahead. With sleeping on, ticks stop once a walk finds nothing live and resume
 * from a loop hook.
 */
#include "runtime/display/Stage.h"
#include <algorithm>
#include <cmath>
#include "runtime/core/EventLoop.h"
#include "runtime/display/AheadRenderer.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/FramePhases.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/RasterPrefetch.h"
#include "runtime/display/RecordingRenderer.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Viewport.h"

namespace rt {

namespace {

// Colour cells along an edge, averaged into the margin's one colour.
constexpr int EDGE_CELLS = 64;
// A margin is one calm colour, the facing edge's mean a little darkened, so
// it reads as a frame: the edge's colours stretched over a wide margin
// (a 1920 x 500 window, fullscreen) made long blurred bands.
constexpr double MARGIN_SHADE = 0.8;

// The mean colours of a one-pixel strip in EDGE_CELLS cells along its length,
// as a raster of 1 x cells (vertical) or cells x 1; null when unreadable.
std::shared_ptr<Raster> edgeColours(Renderer& renderer, int x, int y, int w, int h) {
    auto strip = renderer.readArea(x, y, w, h);
    if (!strip) return nullptr;
    const bool vertical = h > w;
    const int length = vertical ? h : w;
    const int cells = std::min(EDGE_CELLS, length);
    auto out = std::make_shared<Raster>(vertical ? 1 : cells, vertical ? cells : 1);
    for (int c = 0; c < cells; ++c) {
        // A strip of 100 pixels in 64 cells gives cell 0 the pixels 0 to 1, cell 1 the pixels 1 to
        // 3 and the last one 98 to 100, ends excluded. Since cells never exceeds length, no cell
        // is empty and the division below has a nonzero divisor.
        const int from = c * length / cells, to = std::max(from + 1, (c + 1) * length / cells);
        unsigned sum[3] = {0, 0, 0};
        for (int i = from; i < to; ++i) {
            // The strip is one pixel thick, so the same index walks it whether it runs down or
            // across.
            const std::uint8_t* p = strip->data() + static_cast<size_t>(i) * 4;
            for (int k = 0; k < 3; ++k) sum[k] += p[k];
        }
        std::uint8_t* q = out->data() + static_cast<size_t>(c) * 4;
        for (int k = 0; k < 3; ++k) q[k] = static_cast<std::uint8_t>(sum[k] / static_cast<unsigned>(to - from));
        q[3] = 255;
    }
    return out;
}

void fillMargin(Renderer& renderer, const std::shared_ptr<Raster>& colours, const Bounds& margin, Color fallback) {
    // A margin without area is skipped, as when the stage touches one side of the window but not
    // the other.
    if (margin.width <= 0 || margin.height <= 0) return;
    Color calm = fallback;
    if (colours) {
        const size_t cells = static_cast<size_t>(colours->width()) * static_cast<size_t>(colours->height());
        double sum[3] = {0, 0, 0};
        for (size_t c = 0; c < cells; ++c)
            for (int k = 0; k < 3; ++k) sum[k] += colours->data()[c * 4 + static_cast<size_t>(k)];
        // A mean of 200 becomes 160. Dividing by cells is an unweighted mean of cell means, so
        // cells one pixel longer than others weigh the same.
        const auto shade = [&](int k) { return static_cast<std::uint8_t>(std::lround(sum[k] / static_cast<double>(cells) * MARGIN_SHADE)); };
        calm = {shade(0), shade(1), shade(2), 255};
    }
    renderer.fillRect(margin, Matrix{}, calm, 1.0);
}

void fillMargins(Renderer& renderer, const Viewport& viewport, Color fallback) {
    const Bounds r = viewport.stageRect();
    // The edges are rounded, not the sizes, so each margin ends exactly where the strip read
    // beside it begins. A stage 1000 wide centred in a 1920 window has edges 460 and 1460, leaving
    // 460 on both sides.
    const int left = static_cast<int>(std::lround(r.x)), top = static_cast<int>(std::lround(r.y));
    const int right = static_cast<int>(std::lround(r.x + r.width)), bottom = static_cast<int>(std::lround(r.y + r.height));
    const int w = viewport.windowWidth(), h = viewport.windowHeight();
    if (right - left < 1 || bottom - top < 1) return;
    const auto d = [](int v) { return static_cast<double>(v); };
    if (left > 0 || right < w) {
        fillMargin(renderer, edgeColours(renderer, left, top, 1, bottom - top), {0, d(top), d(left), d(bottom - top)},
                   fallback);
        fillMargin(renderer, edgeColours(renderer, right - 1, top, 1, bottom - top),
                   {d(right), d(top), d(w - right), d(bottom - top)}, fallback);
    }
    // These come after the side margins because they span the whole window width: the rows read
    // here take in the side colours just filled, and the fills cover the corners.
    if (top > 0 || bottom < h) {
        fillMargin(renderer, edgeColours(renderer, 0, top, w, 1), {0, 0, d(w), d(top)}, fallback);
        fillMargin(renderer, edgeColours(renderer, 0, bottom - 1, w, 1), {0, d(bottom), d(w), d(h - bottom)}, fallback);
    }
}

} // namespace

Stage::Stage(int width, int height) : m_width(width), m_height(height) { attachToStage(this); }

Stage::~Stage() {
    // The scheduled callback captures this, so it must not outlive the stage.
    m_nextFrame.cancel();
    // The loop may have been destroyed first; its life token tells whether the raw m_wakeLoop
    // pointer may still be used.
    if (m_wakeHook && !m_wakeLoopLife.expired()) m_wakeLoop->removeUpdateHook(m_wakeHook);
    // Objects kept elsewhere outlive the stage; they must not keep pointing at it.
    for (const auto& child : children()) forgetStage(*child);
}

void Stage::setSize(int width, int height) {
    if (width == m_width && height == m_height) return;
    m_width = width;
    m_height = height;
    // The new size is stored before the event goes out, so a RESIZE listener already reads it.
    markChanged();
    DisplayEvent e(DisplayEvent::RESIZE);
    dispatchEvent(e);
}

// Rates outside the range are ignored and the old one stays. Running frames restart because due
// times are frame number times period: frame 240 at 24 fps is at 10 s, but at 12 fps it would be
// at 20 s, a ten second gap. The restart also wakes a sleeping stage.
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

// Null when nothing has the focus or the object is gone. The pointer returned does not keep the
// object alive.
DisplayObject* Stage::focus() const {
    auto f = m_focus.lock();
    return f ? f.get() : nullptr;
}

Bounds Stage::contentBounds() const { return {0, 0, static_cast<double>(m_width), static_cast<double>(m_height)}; }

void Stage::startFrames() {
    if (m_framesRunning) return;
    m_framesRunning = true;
    m_sleeping = false;
    // Times are in microseconds. Frame numbers count from this base, and the first tick comes one
    // period after it, not at once.
    m_frameBase = EventLoop::current().now().count();
    m_scheduledFrame = 0;
    scheduleFrame();
}

void Stage::stopFrames() {
    m_framesRunning = false;
    m_sleeping = false;
    m_nextFrame.cancel();
}

// The hook is added once, however often this is switched on. Switching off must resume a sleeping
// stage here, since no hook is left to do it.
void Stage::setSleepsWhenStill(bool on) {
    m_sleepsWhenStill = on;
    if (on && !m_wakeHook) {
        // Whatever a turn did (a timer, a post, input) may have started a clip.
        m_wakeLoop = &EventLoop::current();
        m_wakeLoopLife = m_wakeLoop->lifeToken();
        m_wakeHook = m_wakeLoop->addUpdateHook([this] { wakeIfNeeded(); });
    } else if (!on) {
        if (m_wakeHook && !m_wakeLoopLife.expired()) m_wakeLoop->removeUpdateHook(m_wakeHook);
        m_wakeHook = 0;
        if (m_sleeping) resume();
    }
}

// Asks the same two questions as dispatchFrame() but changes nothing. The two must agree, or the
// stage would sleep through work or wake for none.
bool Stage::subtreeNeedsFrames(const DisplayObject& object) const {
    if (object.needsFrames() || object.hasEventListener(DisplayEvent::ENTER_FRAME)) return true;
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const auto& child : c->children())
            if (subtreeNeedsFrames(*child)) return true;
    return false;
}

void Stage::wakeIfNeeded() {
    // The flags are tested first, so the tree is walked after a loop turn only while asleep.
    if (m_sleeping && m_framesRunning && subtreeNeedsFrames(*this)) resume();
}

void Stage::resume() {
    m_sleeping = false;
    // The next tick falls on the frame grid; the frames slept through count.
    const long long now = EventLoop::current().now().count();
    // At 24 fps, waking 5.01 s after the base gives floor(120.24) = 120; scheduleFrame() then
    // takes frame 121, due at 5.041667 s. The two max() calls keep either counter from going back.
    const auto elapsed = static_cast<long long>(std::floor((now - m_frameBase) * m_frameRate / 1e6));
    m_scheduledFrame = std::max(m_scheduledFrame, elapsed);
    m_frameCount = std::max(m_frameCount, m_scheduledFrame);
    scheduleFrame();
}

void Stage::scheduleFrame() {
    ++m_scheduledFrame;
    // Each time is worked out from the base, not from the tick before, so rounding does not add
    // up: at 24 fps the ticks fall at 41667, 83333 and 125000.
    auto when = TimePoint(m_frameBase + static_cast<long long>(std::llround(m_scheduledFrame * 1e6 / m_frameRate)));
    m_nextFrame = EventLoop::current().callAt(when, [this] {
        if (!m_framesRunning) return;
        // The next tick is scheduled before this one runs, so a listener that calls stopFrames(),
        // or the sleep in frameTick(), has something to cancel. Scheduled afterwards, it would
        // undo the stop.
        scheduleFrame();
        frameTick();
    }, this);
}

// Advances an object, then tells its listeners, then goes down to its children. Returns whether
// anything in the subtree still wants frames.
bool Stage::dispatchFrame(DisplayObject& object) {
    object.advanceFrame();
    bool live = false;
    if (object.hasEventListener(DisplayEvent::ENTER_FRAME)) {
        live = true;
        DisplayEvent e(DisplayEvent::ENTER_FRAME);
        object.dispatchEvent(e);
    }
    // Asked after the event, so a clip started by the listener counts.
    live = live || object.needsFrames();
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(&object)) {
        // Listeners may add or remove children during the walk, so it goes over a copy, and the
        // parent test skips those moved away meanwhile. Children added during it wait for the next
        // tick.
        auto children = c->children();
        for (auto& child : children)
            if (child->parent() == c && dispatchFrame(*child)) live = true;
    }
    return live;
}

void Stage::frameTick() {
    ++m_frameCount;
    m_inFrameTick = true;
    const bool live = dispatchFrame(*this);
    m_inFrameTick = false;
    // If tick 48 finds nothing live, 49 is already scheduled: it is cancelled and the counter
    // returns to 48. m_framesRunning is tested again because a listener may have stopped the
    // frames.
    if (!live && m_sleepsWhenStill && m_framesRunning) {
        m_sleeping = true;
        m_nextFrame.cancel();
        --m_scheduledFrame; // the frame just cancelled is not due any more
    }
}

void Stage::renderFrame(Renderer& renderer) { renderFrame(renderer, Viewport(m_width, m_height)); }

void Stage::renderChangedFrame(Renderer& renderer, const Viewport& viewport) {
    // Margins are filled from the pixels drawn: only a whole frame has them.
    // A renderer that keeps no frame (GL's) draws whole: recording and
    // comparing its frames would buy nothing.
    if (viewport.hasMargins() || !renderer.keepsFrames()) {
        m_lastDrawnShare = 1; // and renderFrame() forgets the rectangles
        return renderFrame(renderer, viewport);
    }
    ++m_framesDrawn; // here, not above: renderFrame() counts the frames it draws itself
    // A recorder is tied to one target by reference, so another renderer needs a new one.
    if (!m_spareFrame || &m_spareFrame->target() != &renderer) m_spareFrame = std::make_unique<RecordingRenderer>(renderer);
    RecordingRenderer& frame = *m_spareFrame;
    // Comparing is valid only if the target still holds the frame recorded last; a different
    // serial means something else was begun or the pixels were lost.
    const bool kept = m_lastFrame && m_lastFrameTarget == &renderer && m_lastFrameSerial == renderer.frameSerial();
    std::vector<Bounds> changed;
    {
        FramePhases::Scope phase(FramePhases::RECORD);
        frame.begin(viewport.windowWidth(), viewport.windowHeight(), m_background);
        DisplayObjectContainer::render(frame, viewport.toWindow(), 1.0);
        changed = frame.changedSince(kept ? m_lastFrame.get() : nullptr);
    }
    FramePhases::Scope phase(FramePhases::DRAW);
    double drawn = 0;
    for (const Bounds& r : changed) drawn += r.width * r.height;
    const double whole = static_cast<double>(viewport.windowWidth()) * viewport.windowHeight();
    // One changed rectangle of 200 x 100 in an 800 x 500 window gives 0.05.
    m_lastDrawnShare = whole > 0 ? std::min(1.0, drawn / whole) : 1.0;
    m_lastDrawnRects.reset();
    // A false result means the frame was drawn whole, so the share is 1 and no rectangles are
    // reported.
    if (!(kept ? frame.replay(changed) : frame.replay(std::nullopt))) m_lastDrawnShare = 1;
    else if (kept) m_lastDrawnRects = std::move(changed);
    frame.forgetPictures();
    // The frame just recorded becomes the one to compare with, and the older recorder is reused
    // for the next frame. The serial is read after the replay, which may itself have begun a
    // frame.
    std::swap(m_lastFrame, m_spareFrame);
    m_lastFrameTarget = &renderer;
    m_lastFrameSerial = renderer.frameSerial();
}

// Asking again for the same object starts its entry over with the new matrix and a fresh deadline.
// Null must be turned away first, as it would match an entry whose object is gone.
void Stage::drawAhead(const DisplayObjectPtr& object, std::optional<Matrix> parentToStage) {
    if (!object) return;
    for (auto& a : m_ahead)
        if (a.object.lock() == object) {
            a = {object, parentToStage, m_framesDrawn + AHEAD_FRAMES, false};
            return;
        }
    m_ahead.push_back({object, parentToStage, m_framesDrawn + AHEAD_FRAMES, false});
}

void Stage::prepareAhead(Renderer& renderer, const Viewport& viewport, size_t bytes) {
    if (m_ahead.empty()) return;
    // Forgotten: gone, shown after it was made, or waited for too long.
    std::erase_if(m_ahead, [&](const Ahead& a) {
        auto o = a.object.lock();
        if (!o) return true;
        // Deadlines count frames drawn, not ticks. An object that expires off this stage gives up
        // its bitmaps; one made but not yet shown stays listed until then.
        const bool expired = m_framesDrawn >= a.until;
        if (expired && o->stage() != this) o->releaseCachedBitmaps();
        return expired || (a.made && o->stage() == this);
    });
    // Pictures still on their way would be rasterised here by the walk.
    const RasterPrefetch& prefetch = RasterPrefetch::instance();
    if (prefetch.pending() > 0 || prefetch.waitingUpload() > 0) return;
    for (auto& a : m_ahead) {
        if (a.made) continue;
        auto o = a.object.lock();
        Matrix parentToScreen = viewport.toWindow();
        if (a.parentToStage) {
            parentToScreen = parentToScreen * *a.parentToStage;
        } else {
            if (o->stage() != this) continue;
            // Composed from the stage down, as a frame composes it.
            std::vector<const DisplayObject*> chain;
            // The chain is gathered upwards and multiplied in reverse, outermost first. The
            // object's own matrix is left out, because render() is given its parent's.
            for (const DisplayObject* p = o->parent(); p; p = p->parent()) chain.push_back(p);
            for (auto it = chain.rbegin(); it != chain.rend(); ++it) parentToScreen = parentToScreen * (*it)->localMatrix();
        }
        // The first pass makes what lies inside the object, the second the object itself. Running
        // out of budget leaves the flag unset, so the next call repeats the pass.
        if (!a.insidesMade) {
            AheadRenderer insides(renderer, bytes, true);
            o->render(insides, parentToScreen, 1.0);
            if (insides.spent()) return; // the rest in the next frames
            a.insidesMade = true;
            // A bitmap is not made in the frame that made what it is drawn from.
            if (insides.madeSomething()) return;
        }
        AheadRenderer ahead(renderer, bytes);
        o->render(ahead, parentToScreen, 1.0);
        if (ahead.spent()) return;
        a.made = true;
        // What is left of the budget goes to the next entry.
        bytes = ahead.bytesLeft();
        if (bytes == 0) return;
    }
}

void Stage::renderFrame(Renderer& renderer, const Viewport& viewport) {
    FramePhases::Scope phase(FramePhases::DRAW);
    ++m_framesDrawn;
    m_lastDrawnRects.reset();
    renderer.begin(viewport.windowWidth(), viewport.windowHeight(), m_background);
    DisplayObjectContainer::render(renderer, viewport.toWindow(), 1.0);
    // Drawn last, the margins also cover whatever reaches beyond the stage.
    if (viewport.hasMargins()) fillMargins(renderer, viewport, m_background);
    // Margins must be filled before end(), since they read pixels from the frame being drawn.
    renderer.end();
}

DisplayObjectPtr Stage::objectAt(double x, double y) {
    // The right and bottom edges are outside: x equal to the width gives the stage. The result is
    // never null, so callers dispatch without a test.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return std::static_pointer_cast<DisplayObject>(shared_from_this());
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
    // Sent to the stage itself whatever lies under the pointer, after the target has had its own
    // event.
    MouseEvent seen(MouseEvent::STAGE_MOUSE_MOVE, {x, y});
    dispatchEvent(seen);
}

void Stage::pointerUp(double x, double y) {
    auto target = objectAt(x, y);
    auto pressed = m_pressed.lock();
    // Cleared before any listener runs, so a press made from one is not lost; the local pointer
    // keeps the pressed object alive until the click is settled.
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
            // A MOUSE_UP listener may have taken the object off the stage; then there is no click,
            // not even for its parents.
            if (o->stage() != this) return;
            MouseEvent click(MouseEvent::CLICK, {x, y});
            o->dispatchEvent(click);
            return;
        }
    }
}

void Stage::keyDown(unsigned keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_DOWN, keyCode);
    // A focused object that has left this stage gets no keys; the stage takes them instead.
    if (auto* f = focus(); f && f->stage() == this) f->dispatchEvent(e);
    else dispatchEvent(e);
}

void Stage::keyUp(unsigned keyCode) {
    KeyboardEvent e(KeyboardEvent::KEY_UP, keyCode);
    // The focus is looked up anew, so if it moved while the key was held, the release goes to a
    // different object than the press.
    if (auto* f = focus(); f && f->stage() == this) f->dispatchEvent(e);
    else dispatchEvent(e);
}

} // namespace rt
