#include "runtime/backend/sdl/SdlDisplay.h"
#include <SDL.h>
#include "runtime/core/Log.h"

namespace rt {

SdlDisplay::SdlDisplay(int width, int height, const std::string& title, bool resizable) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = SDL_GetError();
        return;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!m_window) {
        m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    resizable ? SDL_WINDOW_RESIZABLE : 0);
    }
    if (!m_window) {
        m_error = SDL_GetError();
        return;
    }
    for (const char* driver : {"opengl", "opengles2"}) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (m_renderer) break;
    }
    if (!m_renderer) {
        Log::instance().debug(std::string("no GL renderer, drawing in software: ") + SDL_GetError());
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        m_error = SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) m_rendererName = info.name;
    m_drawer = std::make_unique<SdlRenderer>(m_renderer);
}

SdlDisplay::~SdlDisplay() {
    m_drawer.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

void SdlDisplay::pixelSize(int& width, int& height) const {
    width = height = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &width, &height);
}

} // namespace rt
