#include "runtime/backend/sdl/SdlDisplay.h"
#include <SDL.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include "runtime/core/Log.h"

namespace rt {

namespace {

// SDL asks for the session bus (input methods, the screen saver). Where there
// is none to find, libdbus would start one through "dbus-launch --autolaunch",
// a child process on the way to the first frame that leaves a daemon behind;
// an address of no known transport makes it give up at once instead. A
// session's bus (named in the environment, or the user bus socket) is used
// as before.
void avoidSessionBusAutolaunch() {
    if (std::getenv("DBUS_SESSION_BUS_ADDRESS")) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // An unset or empty XDG_RUNTIME_DIR counts as no bus, and so does a failed lookup, since this
    // form of exists() reports errors through ec instead of throwing.
    if (runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec)) return;
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
}

bool variableSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v && std::string(v) != "0" && std::string(v) != "false";
}

} // namespace

bool SdlDisplay::glIsSoftware() {
    if (variableSet("LIBGL_ALWAYS_SOFTWARE")) return true;
    if (const char* gallium = std::getenv("GALLIUM_DRIVER")) {
        const std::string g = gallium;
        if (g == "llvmpipe" || g == "softpipe" || g == "swr") return true;
    }
    // Mesa drives a card through a render node; NVIDIA's own driver has its
    // device nodes. Without either, GL can only be rasterised on the CPU.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
}

SdlDisplay::RendererChoice SdlDisplay::resolve(RendererChoice choice) {
    if (choice != RendererChoice::AUTOMATIC) return choice;
    return glIsSoftware() ? RendererChoice::SOFTWARE : RendererChoice::GL;
}

bool SdlDisplay::displayAvailable() {
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

void SdlDisplay::prepareEnvironment(const std::string& composeCacheFolder) {
    avoidSessionBusAutolaunch();
    // A folder the user already chose wins. If the given one can't be created, the variable stays
    // unset.
    if (composeCacheFolder.empty() || std::getenv("XCOMPOSECACHE")) return;
    std::error_code ec;
    std::filesystem::create_directories(composeCacheFolder, ec);
    if (!ec) setenv("XCOMPOSECACHE", composeCacheFolder.c_str(), 0);
}

void SdlDisplay::defaultWindowSize(int usableWidth, int usableHeight, int screenWidth, int screenHeight, int& width,
                                   int& height) {
    const bool large = screenWidth > 2560 && screenHeight > 1600;
    const int maxW = large ? 2560 : 1280;
    // 16:10 in steps of 16 x 10 pixels, so the size keeps the ratio exactly.
    long long steps = std::min(static_cast<long long>(usableWidth) * 9 / 10 / 16,
                               static_cast<long long>(usableHeight) * 9 / 10 / 10);
    // The smaller of the two step counts keeps both sides inside the area. A usable 1366 x 728
    // gives 76 steps across and 65 down, so 65, a window of 1040 x 650. The floor of 8 steps, 128
    // x 80, applies even where the area is smaller.
    steps = std::clamp(steps, 8LL, static_cast<long long>(maxW / 16));
    width = static_cast<int>(steps * 16);
    height = static_cast<int>(steps * 10);
}

SdlDisplay::SdlDisplay(int width, int height, const std::string& title, bool resizable, bool fullscreen,
                       RendererChoice choice) {
    avoidSessionBusAutolaunch();
    const bool software = resolve(choice) == RendererChoice::SOFTWARE;
    // SDL would otherwise back the software renderer's window surface with a
    // GL texture, loading the very driver this choice avoids.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = SDL_GetError();
        return;
    }
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 1280, 800}, screen{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        if (SDL_GetDisplayBounds(0, &screen) != 0) screen = usable;
        // Offscreen drivers have no screen to fit: the plain 1280 x 800 there.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || usable.w < 128 || usable.h < 80)
            usable = screen = SDL_Rect{0, 0, 1423, 889};
        defaultWindowSize(usable.w, usable.h, screen.w, screen.h, width, height);
    }
    // SDL's 2D drawing never tests depth; its default 16-bit depth buffer
    // is a window-sized allocation (16 MiB at 2560 x 1600 on Mesa's software GL).
    if (!software) SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = (software ? 0 : SDL_WINDOW_OPENGL) | (resizable ? SDL_WINDOW_RESIZABLE : 0) |
                   (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
        if (software) break;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED);
        if (m_renderer) break;
    }
    if (!m_renderer) {
        if (!software) Log::instance().debug(std::string("no GL renderer, drawing in software: ") + SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!m_renderer) {
        m_error = SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    const bool described = SDL_GetRendererInfo(m_renderer, &info) == 0;
    if (described) m_rendererName = info.name;
    const bool softwareMade = described && (info.flags & SDL_RENDERER_SOFTWARE);
    m_drawer = std::make_unique<SdlRenderer>(m_renderer, softwareMade);
    // A graphics card's driver paces its own queue of frames; a software
    // rasteriser's grows with every frame drawn ahead of it.
    m_drawer->setPaced(!softwareMade && glIsSoftware());
}

SdlDisplay::~SdlDisplay() {
    // The drawer destroys its textures through the SDL renderer they belong to, so it goes before
    // the renderer, and the renderer before its window.
    m_drawer.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
}

void SdlDisplay::pixelSize(int& width, int& height) const {
    width = height = 0;
    if (m_renderer) SDL_GetRendererOutputSize(m_renderer, &width, &height);
}

void SdlDisplay::windowSize(int& width, int& height) const {
    width = height = 0;
    if (m_window) SDL_GetWindowSize(m_window, &width, &height);
}

bool SdlDisplay::setFullscreen(bool on) {
    if (!m_window) return false;
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::instance().warn(std::string("fullscreen refused: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlDisplay::fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is several bits and contains the plain fullscreen bit, so the
    // whole mask is compared; a nonzero test would also accept a real mode change.
    return m_window && (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlDisplay::setIcon(const Raster& icon) {
    if (!m_window || icon.empty()) return;
    // The surface borrows the icon's pixels rather than copying them; SDL takes a non-const
    // pointer, hence the cast. SDL_SetWindowIcon makes its own copy, so the surface can be freed
    // right after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.data()), icon.width(),
                                                              icon.height(), 32, icon.width() * 4,
                                                              SDL_PIXELFORMAT_ABGR8888);
    if (!surface) return;
    SDL_SetWindowIcon(m_window, surface);
    SDL_FreeSurface(surface);
}

} // namespace rt
