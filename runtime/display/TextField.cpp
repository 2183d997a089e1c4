/*
 * Measures text at its own font size for layout, and rasterises it at the size it reaches on
 * screen for drawing. The setters go through changed(), which drops both results, and measure()
 * and draw() rebuild them when next needed. draw() then fits the raster into the measured box, so
 * the layout does not shift as the scale changes.
 */
#include "runtime/display/TextField.h"
#include "runtime/display/FramePhases.h"
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include "runtime/display/FontLibrary.h"
#include "runtime/display/Renderer.h"

namespace rt {

TextField::TextField(std::string text, double fontSize, Color color, bool bold)
    : m_text(std::move(text)), m_fontSize(fontSize), m_color(color), m_bold(bold) {}

void TextField::changed() {
    m_measured = false;
    m_raster.reset();
    markChanged();
}

void TextField::setText(const std::string& text) { if (text != m_text) { m_text = text; changed(); } }
// The size > 0 test ignores zero, negative and NaN sizes and keeps the old one.
void TextField::setFontSize(double size) { if (size != m_fontSize && size > 0) { m_fontSize = size; changed(); } }
void TextField::setColor(Color c) { if (!(c == m_color)) { m_color = c; changed(); } }
void TextField::setBold(bool b) { if (b != m_bold) { m_bold = b; changed(); } }
void TextField::setWrapWidth(double w) { if (w != m_wrapWidth) { m_wrapWidth = w; changed(); } }

namespace {
// Font sizes in pixels that the font library opens.
int pixelSizeOf(double size) { return !(size >= 1) ? 1 : size > 1000 ? 1000 : static_cast<int>(std::lround(size)); }
// 0 means no wrapping, so a positive width below half a pixel also ends up on one line. The 1e6
// limit keeps the rounded value within range.
long wrapPixelsOf(double width) { return width > 0 ? std::lround(std::min(width, 1e6)) : 0; }
} // namespace

std::shared_ptr<const Raster> TextField::rasterise(int pixelSize, long wrapPixels) const {
    if (m_text.empty()) return nullptr;
    TTF_Font* font = FontLibrary::instance().font(pixelSize, m_bold);
    if (!font) return nullptr;
    // Opaque here, because the object's alpha is applied when the raster is drawn.
    SDL_Color c{m_color.r, m_color.g, m_color.b, 255};
    SDL_Surface* surface = wrapPixels > 0
        ? TTF_RenderUTF8_Blended_Wrapped(font, m_text.c_str(), c, static_cast<Uint32>(wrapPixels))
        : TTF_RenderUTF8_Blended(font, m_text.c_str(), c);
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    auto raster = std::make_shared<Raster>(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than its width times four.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(raster->pixel(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return raster;
}

void TextField::measure() const {
    if (m_measured) return;
    // Set before the early returns, so an empty text or a missing font is remembered as 0 x 0
    // until changed() clears it.
    m_measured = true;
    m_measuredW = m_measuredH = 0;
    if (m_text.empty()) return;
    TTF_Font* font = FontLibrary::instance().font(pixelSizeOf(m_fontSize), m_bold);
    if (!font) return;
    if (m_wrapWidth <= 0) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, m_text.c_str(), &w, &h) == 0) {
            m_measuredW = w;
            m_measuredH = h;
        }
        return;
    }
    // The wrapped size is taken from a real rendering, which costs more than the one-line
    // measurement above.
    if (auto r = rasterise(pixelSizeOf(m_fontSize), wrapPixelsOf(m_wrapWidth))) {
        m_measuredW = r->width();
        m_measuredH = r->height();
    }
}

void TextField::draw(Renderer& renderer, const Matrix& toScreen, double alpha) {
    measure();
    if (m_measuredW <= 0) return;
    const double scale = toScreen.maxScale();
    const int size = pixelSizeOf(m_fontSize * scale);
    const long wrap = wrapPixelsOf(m_wrapWidth * scale);
    // A raster is reused while the rounded size and wrap stay the same: font size 20 at scale 1.52
    // asks for 30 pixels, and so does 1.49. A null raster is tried again at the next draw.
    if (!m_raster || size != m_rasterSize || wrap != m_rasterWrap) {
        FramePhases::Scope phase(FramePhases::RASTERISE);
        m_raster = rasterise(size, wrap);
        m_rasterSize = size;
        m_rasterWrap = wrap;
    }
    if (!m_raster) return;
    // With a measured width of 100 and a raster 150 wide, the factor 100 / 150 brings the raster
    // back to text units before toScreen scales it.
    renderer.drawRaster(m_raster, toScreen * Matrix::scaling(m_measuredW / m_raster->width(), m_measuredH / m_raster->height()),
                        alpha);
}

} // namespace rt
