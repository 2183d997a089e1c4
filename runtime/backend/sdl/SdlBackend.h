#pragma once
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "runtime/backend/Backend.h"
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/display/Raster.h"
#include "runtime/display/Viewport.h"

union SDL_Event;

namespace rt {

// A real, resizable window on the wall clock. The loop sleeps in SDL's event
// wait until the next timed call is due or something arrives; a still stage
// has no frame due (Stage::setSleepsWhenStill), so a still screen sleeps. The stage
// takes the window's size at start-up (0 x 0 fits the screen) and keeps it;
// afterwards the window shows it scaled to fit, and pointer positions are
// mapped back onto it.
class SdlBackend : public Backend {
public:
    SdlBackend(int width, int height, const std::string& title, bool fullscreen = false,
               SdlDisplay::RendererChoice renderer = SdlDisplay::RendererChoice::AUTOMATIC);
    const std::string& rendererName() const;
    ~SdlBackend() override;

    bool ok() const;
    const std::string& error() const { return m_error; }
    EventLoop& loop() override { return *m_loop; }
    Stage& stage() override { return *m_stage; }
    std::shared_ptr<Stage> stagePtr() override { return m_stage; }
    int run(const RunOptions& options) override;
    bool screenshot(const std::string& path) override;
    void setFullscreen(bool on) override;
    bool fullscreen() const override;
    void resizeWindow(int width, int height) override;
    void raiseWindow() override;
    void setIcon(const Raster& icon);
    Viewport viewport() const;
    // Work that can wait until the first frame is on the screen (opening the
    // sound card, say): run once, in order, on the event thread, right after
    // the first frame is presented.
    void afterFirstFrame(std::function<void()> work);

private:
    void handle(const SDL_Event& e);
    void drawFrame();
    Point toStage(int windowX, int windowY) const;

    std::unique_ptr<EventLoop> m_loop;
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<SdlDisplay> m_display;
    std::string m_error;
    unsigned m_wakeEvent = 0;
    bool m_pointerDown = false;
    // Keys pressed that the window took (F11, Escape in fullscreen): their releases are its too.
    std::set<unsigned> m_keysTakenByWindow;
    bool m_needsDraw = true;
    bool m_firstViewShown = false;
    std::vector<std::function<void()>> m_afterFirstFrame;
    std::uint64_t m_drawnRevision = 0;
    int m_budgetWidth = 0, m_budgetHeight = 0; // the window size the raster budget was set for
};

} // namespace rt
