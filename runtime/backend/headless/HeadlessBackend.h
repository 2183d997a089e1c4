#pragma once
#include <memory>
#include <optional>
#include "runtime/backend/Backend.h"
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/Viewport.h"

namespace rt {

// Offscreen and on virtual time: frames are drawn into an offscreen GL
// texture only when captured, input is scripted, time moves only when told.
// The stage keeps the size it was made with; resize() changes the window it
// is shown in, as a desktop window would.
// One display per renderer (GL, software) serves every headless backend of
// the process and lives as long as it: drivers dislike being torn down and
// brought up again. GL unless told otherwise.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;

    EventLoop& loop() override { return *m_loop; }
    Stage& stage() override { return *m_stage; }
    std::shared_ptr<Stage> stagePtr() override { return m_stage; }
    int run(const RunOptions& options) override;
    bool screenshot(const std::string& path) override;
    // Fullscreen shows the stage in a window of the screen's size.
    void setFullscreen(bool on) override;
    bool fullscreen() const override { return m_fullscreen; }
    void resizeWindow(int width, int height) override { resize(width, height); }
    // Offscreen there is nothing to bring forward: counted, for checks.
    void raiseWindow() override { ++m_raised; }
    int timesRaised() const { return m_raised; }
    void setScreenSize(int width, int height);

    void advance(Duration d) { m_loop->advance(d); }
    void advanceMs(long long v) { m_loop->advance(ms(v)); }
    // Moves time to the end of the next n stage frames.
    void advanceFrames(long long n);
    // Decoding, rasterising ahead and HTTP run on worker threads at the
    // machine's pace. While on, every loop turn first waits until they are
    // done, so their answers land in the same turn on every run and machine
    // and a scripted run takes the content's time, not the machine's.
    void setAwaitingWorkers(bool on);
    bool awaitingWorkers() const { return m_awaitingWorkers; }

    // Scripted input, in stage units; each runs a loop turn afterwards.
    void tap(double x, double y);
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void key(unsigned keyCode);
    // As a desktop window's: minimised, the app goes to the background.
    void setMinimized(bool minimized);
    // The window's size in pixels; the stage is shown scaled to fit it.
    void resize(int width, int height);
    // Input at a window pixel, mapped onto the stage as a window's would be.
    void tapInWindow(double x, double y);
    void pointerDownInWindow(double x, double y);
    void pointerMoveInWindow(double x, double y);
    void pointerUpInWindow(double x, double y);
    Viewport viewport() const;

    // Draws the stage now and returns its pixels (empty without a renderer).
    std::optional<Raster> capture();
    // Draws the stage now, only where it changed since the last drawFrame()
    // when the target still holds that frame, and waits for it to be
    // finished, without copying it out; false without a renderer.
    bool drawFrame();
    // The offscreen renderer (made on first use), or null when none can be made.
    Renderer* renderer();
    const std::string& rendererName() const;
    // Which renderer draws this backend's frames (AUTOMATIC as a window would
    // choose); taken when it first draws.
    void setRendererChoice(SdlDisplay::RendererChoice choice) { m_choice = choice; }

private:
    int m_raised = 0;
    bool ensureDisplay();

    std::shared_ptr<VirtualClock> m_clock;
    std::unique_ptr<EventLoop> m_loop;
    std::shared_ptr<Stage> m_stage;
    int m_windowWidth, m_windowHeight;
    int m_restoredWidth, m_restoredHeight;
    int m_screenWidth = 1920, m_screenHeight = 1080;
    bool m_fullscreen = false;
    bool m_awaitingWorkers = false;
    SdlDisplay::RendererChoice m_choice = SdlDisplay::RendererChoice::GL;
    SdlDisplay* m_display = nullptr; // shared by every headless backend of the process that draws with its renderer
};

} // namespace rt
