#pragma once
#include <memory>
#include <string>
#include "runtime/backend/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace rt {

// An SDL window with its GL renderer. Offscreen (SDL's offscreen driver) when
// there is no display. Falls back to SDL's software renderer, with a log line,
// when no GL renderer can be made.
class SdlDisplay {
public:
    SdlDisplay(int width, int height, const std::string& title, bool resizable);
    ~SdlDisplay();
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    bool ok() const { return m_renderer != nullptr; }
    const std::string& error() const { return m_error; }
    const std::string& rendererName() const { return m_rendererName; }
    SDL_Window* window() const { return m_window; }
    SdlRenderer& renderer() { return *m_drawer; }
    // The drawable size in pixels.
    void pixelSize(int& width, int& height) const;

private:
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<SdlRenderer> m_drawer;
    std::string m_error;
    std::string m_rendererName;
};

} // namespace rt
