#pragma once
#include <memory>
#include <string>
#include "runtime/backend/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rt {

// An SDL window with its renderer: GL, or SDL's own 2D software renderer.
// Offscreen (SDL's offscreen driver) when there is no display. Falls back to
// the software renderer, with a log line, when no GL renderer can be made.
// A size of 0 x 0 fits the screen (defaultWindowSize).
class SdlDisplay {
public:
    enum class RendererChoice { AUTOMATIC, GL, SOFTWARE };

    SdlDisplay(int width, int height, const std::string& title, bool resizable, bool fullscreen = false,
               RendererChoice choice = RendererChoice::GL);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }
    const std::string& rendererName() const { return m_rendererName; }
    bool softwareRenderer() const { return m_drawer && m_drawer->software(); }
    SDL_Window* window() const { return m_window; }
    SdlRenderer& renderer() { return *m_drawer; }
    // The drawable size in pixels.
    void pixelSize(int& width, int& height) const;
    // The window's size in the units of its pointer positions.
    void windowSize(int& width, int& height) const;
    // Fullscreen on the window's desktop (no mode change); false when refused.
    bool setFullscreen(bool on);
    bool fullscreen() const;
    // Shows a picture as the window's icon.
    void setIcon(const Raster& icon);

    // Settles what the window system's libraries read from the environment,
    // before anything reads it on another thread (GlDriverPreload: setenv()
    // while another thread reads the environment can crash it). No session
    // bus autolaunch (below), and Xlib keeps the keyboard's compose table
    // compiled on an earlier start in composeCacheFolder unless the user
    // names a folder (XCOMPOSECACHE): opening the window system otherwise
    // reads the locale's whole table. An empty folder leaves Xlib's default.
    // A window made without this settles the session bus itself.
    static void prepareEnvironment(const std::string& composeCacheFolder);
    // Whether a window can be shown: an X or Wayland display is named, or
    // SDL is told which video driver to use (offscreen, kmsdrm, ...).
    static bool displayAvailable();

    // The window's default size on a desktop whose usable area and whole
    // screen are given: the largest 16:10 size within 90 % of the usable
    // area, at most 1280 x 800, or at most 2560 x 1600 on a screen larger
    // than 2560 x 1600.
    // What AUTOMATIC becomes. GL is worth its driver only on a graphics
    // card: where GL would be Mesa's software rasteriser (no GPU device, or
    // software asked for by Mesa's own variables) the 2D software renderer
    // draws the same blits without loading it, in far less memory. Decided
    // from the environment and the devices, without loading any GL library.
    static RendererChoice resolve(RendererChoice choice);
    // Whether GL here would be a software rasteriser (the same signals).
    static bool glIsSoftware();

    static void defaultWindowSize(int usableWidth, int usableHeight, int screenWidth, int screenHeight, int& width,
                                  int& height);

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderer> m_drawer;
    std::string m_error;
    std::string m_rendererName;
};

} // namespace rt
