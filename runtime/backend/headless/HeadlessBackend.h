#pragma once
#include <memory>
#include <optional>
#include "runtime/backend/Backend.h"
#include "runtime/core/VirtualClock.h"
#include "runtime/display/Raster.h"

namespace rt {

class SdlDisplay;

// Offscreen and on virtual time: frames are drawn to an offscreen GL surface
// only when captured, input is scripted, time moves only when told.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;

    EventLoop& loop() override { return *m_loop; }
    Stage& stage() override { return *m_stage; }
    std::shared_ptr<Stage> stagePtr() override { return m_stage; }
    int run(const RunOptions& options) override;
    bool screenshot(const std::string& path) override;

    void advance(Duration d) { m_loop->advance(d); }
    void advanceMs(long long v) { m_loop->advance(ms(v)); }
    // Moves time to the end of the next n stage frames.
    void advanceFrames(long long n);

    // Scripted input, in stage pixels; each runs a loop turn afterwards.
    void tap(double x, double y);
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    void key(unsigned keyCode);
    void setFocused(bool focused);
    void resize(int width, int height);

    // Draws the stage now and returns its pixels (empty without a renderer).
    std::optional<Raster> capture();
    bool canDraw() const;
    const std::string& rendererName() const;

private:
    std::shared_ptr<VirtualClock> m_clock;
    std::unique_ptr<EventLoop> m_loop;
    std::shared_ptr<Stage> m_stage;
    std::unique_ptr<SdlDisplay> m_display;
    int m_displayW = 0, m_displayH = 0;
};

} // namespace rt
