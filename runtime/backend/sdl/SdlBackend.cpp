#include "runtime/backend/sdl/SdlBackend.h"
#include <SDL.h>
#include <time.h>
#include <algorithm>
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/core/Log.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/core/RealClock.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/RasterPrefetch.h"
#include "runtime/ui/Application.h"

namespace rt {

namespace {

unsigned keyCodeOf(SDL_Keycode key) {
    switch (key) {
    case SDLK_AC_BACK: return KeyboardEvent::BACK;
    case SDLK_ESCAPE: return KeyboardEvent::ESCAPE;
    case SDLK_MENU: return KeyboardEvent::MENU;
    case SDLK_RETURN: return KeyboardEvent::ENTER;
    case SDLK_SPACE: return KeyboardEvent::SPACE;
    case SDLK_LEFT: return KeyboardEvent::LEFT;
    case SDLK_RIGHT: return KeyboardEvent::RIGHT;
    case SDLK_TAB: return KeyboardEvent::TAB;
    case SDLK_BACKSPACE: return KeyboardEvent::BACKSPACE;
    case SDLK_HOME: return KeyboardEvent::HOME;
    case SDLK_F11: return KeyboardEvent::F11;
    case SDLK_KP_0: return KeyboardEvent::DIGIT_0;
    default:
        if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyboardEvent::DIGIT_0 + 1 + static_cast<unsigned>(key - SDLK_KP_1);
        // The top row's digits are their characters already.
        return (key >= 'a' && key <= 'z') ? static_cast<unsigned>(key - 32) : static_cast<unsigned>(key);
    }
}

} // namespace

SdlBackend::SdlBackend(int width, int height, const std::string& title, bool fullscreen,
                       SdlDisplay::RendererChoice renderer)
    : m_loop(std::make_unique<EventLoop>(std::make_shared<RealClock>())) {
    m_display = std::make_unique<SdlDisplay>(width, height, title, true, fullscreen, renderer);
    if (!m_display->ok()) {
        m_error = m_display->error();
        m_stage = std::make_shared<Stage>(width, height);
        return;
    }
    int w = 0, h = 0;
    m_display->pixelSize(w, h);
    m_stage = std::make_shared<Stage>(w > 0 ? w : std::max(width, 1), h > 0 ? h : std::max(height, 1));
    m_wakeEvent = SDL_RegisterEvents(1);
    const unsigned wake = m_wakeEvent;
    m_loop->setWakeHandler([wake] {
        SDL_Event e{};
        e.type = wake;
        SDL_PushEvent(&e); // thread-safe
    });
    NativeApplication::instance().setIdleModeHandler([](const std::string& mode) {
        if (mode == NativeApplication::IDLE_KEEP_AWAKE) SDL_DisableScreenSaver();
        else SDL_EnableScreenSaver();
    });
    m_stage->startFrames();
}

SdlBackend::~SdlBackend() {
    // The handlers come off before the display goes. The idle mode one sits in a shared instance
    // and would otherwise outlast this object.
    m_loop->setWakeHandler(nullptr);
    NativeApplication::instance().setIdleModeHandler(nullptr);
    m_stage->stopFrames();
    m_display.reset();
}

const std::string& SdlBackend::rendererName() const { return m_display->rendererName(); }

bool SdlBackend::ok() const { return m_display && m_display->ok(); }

void SdlBackend::setFullscreen(bool on) {
    if (ok() && m_display->setFullscreen(on)) m_needsDraw = true;
}

bool SdlBackend::fullscreen() const { return ok() && m_display->fullscreen(); }

void SdlBackend::resizeWindow(int width, int height) {
    if (!ok()) return;
    SDL_SetWindowSize(m_display->window(), width, height);
    m_needsDraw = true;
}

void SdlBackend::raiseWindow() {
    if (!ok()) return;
    SDL_RestoreWindow(m_display->window());
    SDL_RaiseWindow(m_display->window());
    m_needsDraw = true;
}

void SdlBackend::setIcon(const Raster& icon) {
    if (ok()) m_display->setIcon(icon);
}

void SdlBackend::afterFirstFrame(std::function<void()> work) { m_afterFirstFrame.push_back(std::move(work)); }

// Computed afresh on each call, so drawing and pointer conversion both follow the current drawable
// size.
Viewport SdlBackend::viewport() const {
    int w = 0, h = 0;
    m_display->pixelSize(w, h);
    return Viewport::fit(m_stage->stageWidth(), m_stage->stageHeight(), w, h);
}

Point SdlBackend::toStage(int windowX, int windowY) const {
    // Pointer positions come in window units; the drawable may have more pixels.
    int ww = 0, wh = 0, pw = 0, ph = 0;
    m_display->windowSize(ww, wh);
    m_display->pixelSize(pw, ph);
    const double sx = ww > 0 && pw > 0 ? static_cast<double>(pw) / ww : 1.0;
    const double sy = wh > 0 && ph > 0 ? static_cast<double>(ph) / wh : 1.0;
    // The half shifts map pixel centres to pixel centres. With 400 window units over 800 pixels, x
    // = 10 becomes 10.5 * 2 - 0.5 = 20.5, the middle of pixels 20 and 21.
    return viewport().toStage({(windowX + 0.5) * sx - 0.5, (windowY + 0.5) * sy - 0.5});
}

void SdlBackend::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: NativeApplication::instance().exit(0); break;
    case SDL_MOUSEBUTTONDOWN:
        // The mouse's Back button is the device's Back key.
        if (e.button.button == SDL_BUTTON_X1) {
            m_stage->keyDown(KeyboardEvent::BACK);
            m_stage->keyUp(KeyboardEvent::BACK);
        }
        if (e.button.button == SDL_BUTTON_LEFT) {
            m_pointerDown = true;
            const Point p = toStage(e.button.x, e.button.y);
            m_stage->pointerDown(p.x, p.y);
        }
        break;
    case SDL_MOUSEMOTION: {
        const Point p = toStage(e.motion.x, e.motion.y);
        m_stage->pointerMove(p.x, p.y);
        break;
    }
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && m_pointerDown) {
            m_pointerDown = false;
            const Point p = toStage(e.button.x, e.button.y);
            m_stage->pointerUp(p.x, p.y);
        }
        break;
    case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL)) takeWindowKey(KeyboardEvent::CTRL_Q);
        else if (!e.key.repeat && takeWindowKey(keyCodeOf(e.key.keysym.sym))) m_keysTakenByWindow.insert(keyCodeOf(e.key.keysym.sym));
        else if (!e.key.repeat) m_stage->keyDown(keyCodeOf(e.key.keysym.sym));
        break;
    case SDL_KEYUP:
        // The stage hears the release of every key whose press it heard.
        if (!m_keysTakenByWindow.erase(keyCodeOf(e.key.keysym.sym))) m_stage->keyUp(keyCodeOf(e.key.keysym.sym));
        break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        // The app goes to the background when its window can no longer be
        // seen; a click on another window or a notification taking the
        // keyboard focus leaves it in front, still reading.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: NativeApplication::instance().setActive(false); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: NativeApplication::instance().setActive(true); break;
        case SDL_WINDOWEVENT_EXPOSED: m_needsDraw = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: m_needsDraw = true; break;
        default: break;
        }
        break;
    default: break;
    }
}

void SdlBackend::drawFrame() {
    // Pictures rasterised ahead get their textures now, before a frame shows them.
    RasterPrefetch::instance().uploadArrived(m_display->renderer());
    // What a screen about to be shown will need, made in the frames before it.
    m_stage->prepareAhead(m_display->renderer(), viewport());
    // A still picture costs nothing: draw only after a change or an exposure.
    if (!m_needsDraw && m_stage->revision() == m_drawnRevision) return;
    // Only what changed is drawn again, unless the window asks for all of it
    // (exposed, resized); GL draws every frame whole.
    if (m_needsDraw) m_stage->renderFrame(m_display->renderer(), viewport());
    else m_stage->renderChangedFrame(m_display->renderer(), viewport());
    m_needsDraw = false;
    m_drawnRevision = m_stage->revision();
    m_display->renderer().present(m_stage->lastDrawnRects());
    // The pictures' budget follows the window's size, as their rasters do.
    int pixelWidth = 0, pixelHeight = 0;
    m_display->pixelSize(pixelWidth, pixelHeight);
    if (pixelWidth != m_budgetWidth || pixelHeight != m_budgetHeight) {
        m_budgetWidth = pixelWidth;
        m_budgetHeight = pixelHeight;
        RasterCache::instance().setBudget(RasterCache::budgetFor(pixelWidth, pixelHeight));
    }
    RasterCache::instance().setTextureBytes(m_display->renderer().textureBytesBesideRasters());
    if (!m_firstViewShown) {
        const Application* app = Application::topLevelApplication();
        if (app && !app->splashShown()) {
            // For start-up measurements from outside (bench/startup.sh), on the monotonic clock.
            m_firstViewShown = true;
            timespec now{};
            clock_gettime(CLOCK_MONOTONIC, &now);
            Log::instance().debug("first frame without the splash presented at monotonic " +
                                  std::to_string(now.tv_sec * 1000000LL + now.tv_nsec / 1000) + " us");
        }
    }
    if (!m_afterFirstFrame.empty()) {
        auto work = std::move(m_afterFirstFrame);
        m_afterFirstFrame.clear();
        for (auto& w : work) w();
    }
}

bool SdlBackend::screenshot(const std::string& path) {
    if (!ok()) return false;
    // Renders even when nothing changed, and reads the pixels before present(), after which the
    // back buffer's contents are no longer dependable.
    m_stage->renderFrame(m_display->renderer(), viewport());
    auto pixels = m_display->renderer().readPixels();
    m_display->renderer().present();
    return pixels && PngCodec::writeFile(*pixels, path);
}

// Returns 1 when there is no display or the screenshot cannot be written, otherwise the loop's
// exit code. A negative options.frames sets no frame limit.
int SdlBackend::run(const RunOptions& options) {
    if (!ok()) return 1;
    // A run that counts frames ticks every one; otherwise a still screen sleeps.
    m_stage->setSleepsWhenStill(options.frames < 0);
    while (!m_loop->quitRequested()) {
        SDL_Event e;
        // Blocks until the next timed call (rounded up, so it never wakes early
        // and spins) or until input or a worker's post arrives.
        int timeoutMs = -1;
        // A call due in 1500 microseconds gives (1500 + 999) / 1000 = 2 ms, and an overdue one
        // gives 0. With nothing due the timeout stays -1, which waits without limit.
        if (auto due = m_loop->nextDue())
            timeoutMs = static_cast<int>(std::clamp<long long>(((*due - m_loop->now()).count() + 999) / 1000, 0, 1 << 30));
        if (SDL_WaitEventTimeout(&e, timeoutMs)) {
            handle(e);
            while (SDL_PollEvent(&e)) handle(e);
        }
        // Runs after all queued input is handled and before drawing, so one frame shows the
        // effects of both.
        m_loop->runTurn();
        // Leaves before drawFrame(), so the last counted frame is not presented here; screenshot()
        // renders the stage itself.
        if (options.frames >= 0 && m_stage->frameCount() >= options.frames) break;
        drawFrame();
    }
    if (!options.screenshot.empty() && !screenshot(options.screenshot)) {
        Log::instance().warn("cannot write the screenshot " + options.screenshot);
        return 1;
    }
    return m_loop->exitCode();
}

} // namespace rt
