/*
 * Runs the stage on a virtual clock, with a window that is only a width and a height.
 * advanceFrames jumps from one due time to the next instead of waiting, and the input methods hand
 * an event to the stage and then run one loop turn so that its effects are handled before they
 * return. Drawing is separate from time: drawFrame, capture and screenshot draw when called,
 * through a display that ensureDisplay makes on first need. Window coordinates and pictures both
 * go through viewport(), which follows the current window size.
 */
#include "runtime/backend/headless/HeadlessBackend.h"
#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <thread>
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/core/Log.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/WorkerPool.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/RasterPrefetch.h"

namespace rt {

HeadlessBackend::HeadlessBackend(int width, int height)
    : m_clock(std::make_shared<VirtualClock>()), m_loop(std::make_unique<EventLoop>(m_clock)),
      m_stage(std::make_shared<Stage>(width, height)), m_windowWidth(width), m_windowHeight(height),
      m_restoredWidth(width), m_restoredHeight(height) {
    m_stage->startFrames();
}

HeadlessBackend::~HeadlessBackend() { m_stage->stopFrames(); }

// No display exists until something asks to draw, so the name is "none" before that. The static
// string keeps the returned reference valid.
const std::string& HeadlessBackend::rendererName() const {
    static const std::string none = "none";
    return m_display ? m_display->rendererName() : none;
}

// Counts stage frames, not loop turns: at frame 10 with n = 24 it goes on until frame 34, however
// many turns that takes. A quit request ends it sooner.
void HeadlessBackend::advanceFrames(long long n) {
    const long long target = m_stage->frameCount() + n;
    while (m_stage->frameCount() < target && !m_loop->quitRequested()) {
        auto due = m_loop->nextDue();
        // With nothing due the frame count could not grow, and the loop would spin for ever.
        if (!due) break;
        // Something already overdue gives a negative difference; the clamp to zero runs it without
        // turning the clock back.
        m_loop->advance(std::max(Duration(0), *due - m_loop->now()));
    }
}

void HeadlessBackend::setAwaitingWorkers(bool on) {
    m_awaitingWorkers = on;
    if (!on) {
        m_loop->setBeforeTurn(nullptr);
        return;
    }
    // Waits in real time while the virtual clock stands still, so background work is finished
    // before the turn goes on and does not land on a different frame on a slower machine.
    m_loop->setBeforeTurn([] {
        while (!WorkerPool::instance().idle() || RasterPrefetch::instance().pending() > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    });
}

// Each call runs its own turn, so a tap has one turn between down and up and another after.
void HeadlessBackend::pointerDown(double x, double y) { m_stage->pointerDown(x, y); m_loop->runTurn(); }
void HeadlessBackend::pointerMove(double x, double y) { m_stage->pointerMove(x, y); m_loop->runTurn(); }
void HeadlessBackend::pointerUp(double x, double y) { m_stage->pointerUp(x, y); m_loop->runTurn(); }
void HeadlessBackend::tap(double x, double y) { pointerDown(x, y); pointerUp(x, y); }
void HeadlessBackend::key(unsigned keyCode) {
    // Window keys are tried first, as with a real window, and a key taken here never reaches the
    // stage.
    if (takeWindowKey(keyCode)) {
        m_loop->runTurn();
        return;
    }
    m_stage->keyDown(keyCode);
    m_stage->keyUp(keyCode);
    m_loop->runTurn();
}
void HeadlessBackend::setMinimized(bool minimized) {
    NativeApplication::instance().setActive(!minimized);
    m_loop->runTurn();
}
// The stage keeps its size; the new numbers take effect when viewport() or ensureDisplay() next
// reads them.
void HeadlessBackend::resize(int width, int height) {
    m_windowWidth = width;
    m_windowHeight = height;
    m_loop->runTurn();
}

void HeadlessBackend::setFullscreen(bool on) {
    // Without this, a second switch to fullscreen would save the screen's size as the one to
    // restore, and the window's own size would be lost.
    if (on == m_fullscreen) return;
    m_fullscreen = on;
    if (on) {
        m_restoredWidth = m_windowWidth;
        m_restoredHeight = m_windowHeight;
        resize(m_screenWidth, m_screenHeight);
    } else {
        resize(m_restoredWidth, m_restoredHeight);
    }
}

// Read only when fullscreen is switched on; a window already fullscreen keeps its present size.
void HeadlessBackend::setScreenSize(int width, int height) {
    m_screenWidth = width;
    m_screenHeight = height;
}

Viewport HeadlessBackend::viewport() const {
    return Viewport::fit(m_stage->stageWidth(), m_stage->stageHeight(), m_windowWidth, m_windowHeight);
}

void HeadlessBackend::pointerDownInWindow(double x, double y) {
    const Point p = viewport().toStage({x, y});
    pointerDown(p.x, p.y);
}
void HeadlessBackend::pointerMoveInWindow(double x, double y) {
    const Point p = viewport().toStage({x, y});
    pointerMove(p.x, p.y);
}
void HeadlessBackend::pointerUpInWindow(double x, double y) {
    const Point p = viewport().toStage({x, y});
    pointerUp(p.x, p.y);
}
// The viewport is worked out again for the release, so a window size changed by the press is taken
// into account.
void HeadlessBackend::tapInWindow(double x, double y) {
    pointerDownInWindow(x, y);
    pointerUpInWindow(x, y);
}

// Makes at most one display for each kind of renderer. They are static, so all backends in the
// process share them, and they are never deleted. The offscreen target is asked for on every call,
// which is how a resize reaches the renderer.
bool HeadlessBackend::ensureDisplay() {
    const auto made = [](SdlDisplay::RendererChoice choice) {
        // Offscreen unless the caller chose a video driver.
        if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // SDL would turn SIGINT and SIGTERM into a quit event that nothing
        // here reads, so a headless run could no longer be stopped.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // 64 by 64 is just the size of SDL's own window; pictures are drawn to the offscreen
        // target at the window size kept here.
        return new SdlDisplay(64, 64, "Tandrel (headless)", false, false, choice);
    };
    if (SdlDisplay::resolve(m_choice) == SdlDisplay::RendererChoice::SOFTWARE) {
        static SdlDisplay* software = made(SdlDisplay::RendererChoice::SOFTWARE);
        m_display = software;
    } else {
        static SdlDisplay* gl = made(SdlDisplay::RendererChoice::GL);
        m_display = gl;
    }
    return m_display->ok() &&
           m_display->renderer().useOffscreenTarget(m_windowWidth, m_windowHeight);
}

Renderer* HeadlessBackend::renderer() { return ensureDisplay() ? &m_display->renderer() : nullptr; }

bool HeadlessBackend::drawFrame() {
    if (!ensureDisplay()) return false;
    // Finished rasters are uploaded before anything is drawn, so this frame can already use them.
    RasterPrefetch::instance().uploadArrived(m_display->renderer());
    // What a screen about to be shown will need, made in the frames before it.
    m_stage->prepareAhead(m_display->renderer(), viewport());
    m_stage->renderChangedFrame(m_display->renderer(), viewport());
    m_display->renderer().finish();
    m_display->renderer().present();
    RasterCache::instance().setTextureBytes(m_display->renderer().textureBytesBesideRasters());
    return true;
}

// Uses renderFrame where drawFrame uses renderChangedFrame, and reads the pixels before present()
// is called.
std::optional<Raster> HeadlessBackend::capture() {
    if (!ensureDisplay()) return std::nullopt;
    m_stage->renderFrame(m_display->renderer(), viewport());
    auto pixels = m_display->renderer().readPixels();
    m_display->renderer().present();
    return pixels;
}

// False means either that no picture could be made or that the file could not be written.
bool HeadlessBackend::screenshot(const std::string& path) {
    auto pixels = capture();
    return pixels && PngCodec::writeFile(*pixels, path);
}

int HeadlessBackend::run(const RunOptions& options) {
    // A negative count sets no limit, and no user is here to quit, so it becomes 24 frames. Zero
    // advances nothing but still allows a screenshot.
    advanceFrames(options.frames < 0 ? 24 : options.frames);
    if (!options.screenshot.empty() && !screenshot(options.screenshot)) {
        Log::instance().warn("cannot write the screenshot " + options.screenshot);
        // A failed screenshot takes the place of the loop's own exit code.
        return 1;
    }
    return m_loop->exitCode();
}

} // namespace rt
