#pragma once
#include <string>
#include "runtime/core/EventLoop.h"
#include "runtime/core/NativeApplication.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"

namespace rt {

// How the app gets a stage, a loop and frames: a real window (SdlBackend) or
// an offscreen surface on virtual time (HeadlessBackend).
class Backend {
public:
    struct RunOptions {
        long long frames = -1;  // stop after this many stage frames; -1 runs until quit
        std::string screenshot; // written after the last frame when set
    };

    virtual ~Backend() = default;
    virtual EventLoop& loop() = 0;
    virtual Stage& stage() = 0;
    virtual std::shared_ptr<Stage> stagePtr() = 0;
    // Returns the process exit code.
    virtual int run(const RunOptions& options) = 0;
    virtual bool screenshot(const std::string& path) = 0;
    // Fullscreen on the desktop (F11, --fullscreen); the stage keeps its size.
    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    // The window's size in pixels, as a user drags it; the stage keeps its size.
    virtual void resizeWindow(int width, int height) = 0;
    // Brings the window forward (restored if minimised): a second launch asked.
    virtual void raiseWindow() = 0;
    // Keys the window takes before the stage sees them: F11 toggles
    // fullscreen, Escape leaves it, Ctrl+Q ends the app.
    bool takeWindowKey(unsigned keyCode) {
        if (keyCode == KeyboardEvent::CTRL_Q) {
            NativeApplication::instance().exit(0);
            return true;
        }
        if (keyCode == KeyboardEvent::ESCAPE && fullscreen()) {
            setFullscreen(false);
            return true;
        }
        if (keyCode != KeyboardEvent::F11) return false;
        setFullscreen(!fullscreen());
        return true;
    }
};

} // namespace rt
