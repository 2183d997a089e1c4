#include "runtime/backend/sdl/SdlRenderer.h"
#include <SDL.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>
#include "runtime/display/FramePhases.h"
#include "runtime/display/RasterCache.h"

namespace rt {

namespace {

// c * a / 255 rounded, without a division (the same value for every c and a):
// a start-up picture is megabytes, converted on the way to the screen.
inline std::uint8_t timesAlpha(unsigned c, unsigned a) {
    // For c = 200 and a = 128, x is 25728, x >> 8 is 100, and 25828 >> 8 gives 100, as 100.4
    // rounds. Full values survive: 255 and 255 give 255.
    const unsigned x = c * a + 128;
    return static_cast<std::uint8_t>((x + (x >> 8)) >> 8);
}

// Serials of every renderer from one counter: two renderers never share one.
std::uint64_t nextSerial() {
    static std::atomic<std::uint64_t> serial{0};
    return ++serial;
}

// Only moved and scaled by positive factors: drawn as a rectangle.
bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// Squares needed to cover this many pixels.
int tilesAcross(int pixels) { return (pixels + SdlRenderer::OPAQUE_TILE - 1) / SdlRenderer::OPAQUE_TILE; }

// Far beyond any target: coordinates this large limit nothing and convert safely.
constexpr int FAR = 1000000000;
int pixel(double v) { return v > -FAR ? (v < FAR ? static_cast<int>(v) : FAR) : -FAR; }

SDL_Rect pixelRect(const Bounds& r) {
    const int left = pixel(std::round(r.x)), top = pixel(std::round(r.y));
    return {left, top, pixel(std::round(r.x + r.width)) - left, pixel(std::round(r.y + r.height)) - top};
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, bool software) : m_renderer(renderer), m_software(software) {
    m_blendPremultiplied = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
        SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

SdlRenderer::~SdlRenderer() {
    // Rasters parked on textures of this renderer take their pixels back first.
    for (auto& [id, e] : m_textures)
        if (const auto raster = e.raster.lock(); raster && raster->parked()) raster->data();
    for (auto& [id, e] : m_textures) SDL_DestroyTexture(e.texture);
    for (auto& [id, e] : m_scaled) SDL_DestroyTexture(e.texture);
    for (auto& kept : m_offscreen) SDL_DestroyTexture(kept.texture);
    if (m_scratch.texture) SDL_DestroyTexture(m_scratch.texture);
    if (m_window.texture) SDL_DestroyTexture(m_window.texture);
}

// Returns a texture of at least the given size, reusing the kept one when it is large enough. It
// may be larger than asked, so readers must limit themselves to the frame. On null, the kept slot
// is empty.
SDL_Texture* SdlRenderer::grown(KeptTarget& kept, int width, int height) {
    if (kept.texture && kept.width >= width && kept.height >= height) return kept.texture;
    // Sides in steps of a factor of about 1.41 from 256: a size grows through
    // a dozen steps at most, and wastes at most half of its area.
    const auto step = [](int side) {
        // No driver makes sides near the int range: those keep their size.
        for (int k = 0; k < 30; ++k)
            if (const auto s = static_cast<int>(std::lround(256 * std::pow(2.0, k / 2.0))); s >= side) return s;
        return side;
    };
    // A request for 300 x 200 makes 362 x 256. Taking the maximum with the kept sides stops
    // alternating wide and tall requests from reallocating each time: 200 x 300 next makes 362 x
    // 362, which then serves both.
    const int w = std::max(kept.width, step(width)), h = std::max(kept.height, step(height));
    // Freed before the new one is made, so the two never take memory together. The old contents
    // are lost, and the texture must not be the current target.
    if (kept.texture) SDL_DestroyTexture(kept.texture);
    kept = {};
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture) {
        kept = {texture, w, h};
    } else if ((texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width,
                                            height))) {
        // Beyond the driver's largest texture only the exact size may fit.
        kept = {texture, width, height};
    } else {
        return nullptr;
    }
    m_targetSizes.insert({kept.width, kept.height});
    return texture;
}

bool SdlRenderer::useOffscreenTarget(int width, int height) {
    if (m_windowOffscreen && m_window.width >= width && m_window.height >= height) return true;
    m_targetKept = false;
    m_serial = nextSerial();
    m_clip.reset(); // a new target has a clip of its own
    SDL_SetRenderTarget(m_renderer, nullptr);
    m_windowOffscreen = false;
    SDL_Texture* texture = grown(m_window, width, height);
    if (!texture || SDL_SetRenderTarget(m_renderer, texture) != 0) return false;
    m_windowOffscreen = true;
    return true;
}

bool SdlRenderer::beginOver(int width, int height) {
    // GL's scissored draws into a kept target wider than the frame were seen
    // to differ from whole ones (Mesa's llvmpipe): GL draws whole frames.
    if (!m_software || !m_targetKept || width != m_width || height != m_height || !m_targets.empty()) return false;
    ++m_frame;
    m_serial = nextSerial();
    return true;
}

void SdlRenderer::begin(int width, int height, Color background) {
    // A frame already waited for (finish()) costs no second wait.
    if (m_paced && m_unfinished) finish();
    m_unfinished = true;
    ++m_frame;
    m_serial = nextSerial();
    m_targetKept = true;
    m_width = width;
    m_height = height;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, background.r, background.g, background.b, 255);
    SDL_RenderClear(m_renderer);
}

SDL_Texture* SdlRenderer::textureFor(const std::shared_ptr<const Raster>& raster, bool ahead) {
    auto it = m_textures.find(raster->id());
    if (it != m_textures.end()) {
        it->second.lastUsed = m_frame;
        it->second.ahead = it->second.ahead && ahead;
        return it->second.texture;
    }
    FramePhases::Scope phase(FramePhases::UPLOAD);
    // The software renderer's can be read back (a parked raster's pixels come from it).
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888,
                                             m_software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                             raster->width(), raster->height());
    if (!texture) return nullptr;
    // Premultiplied: smooth scaling then never pulls dark fringes from
    // transparent pixels. A wholly opaque picture (a background, megabytes
    // at start-up) is that already and goes up as it is; others are
    // converted and uploaded a band of rows at a time, so a screen-sized
    // picture needs no second screen-sized copy beside the driver's.
    const int width = raster->width(), height = raster->height();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const std::uint8_t* pixels = raster->data();
    size_t firstClear = 3;
    while (firstClear < raster->byteSize() && pixels[firstClear] == 255) firstClear += 4;
    if (m_software || firstClear >= raster->byteSize()) {
        SDL_UpdateTexture(texture, nullptr, pixels, static_cast<int>(rowBytes));
    } else {
        const int bandRows = static_cast<int>(std::clamp<size_t>(UPLOAD_BAND_BYTES / rowBytes, 1, static_cast<size_t>(height)));
        std::vector<std::uint8_t> band(rowBytes * static_cast<size_t>(bandRows));
        for (int top = 0; top < height; top += bandRows) {
            const int rows = std::min(bandRows, height - top);
            const std::uint8_t* src = raster->pixel(0, top);
            const size_t bytes = rowBytes * static_cast<size_t>(rows);
            for (size_t i = 0; i < bytes; i += 4) {
                const unsigned a = src[i + 3];
                band[i] = timesAlpha(src[i], a);
                band[i + 1] = timesAlpha(src[i + 1], a);
                band[i + 2] = timesAlpha(src[i + 2], a);
                band[i + 3] = static_cast<std::uint8_t>(a);
            }
            const SDL_Rect rect{0, top, width, rows};
            SDL_UpdateTexture(texture, &rect, band.data(), static_cast<int>(rowBytes));
        }
    }
    SDL_SetTextureBlendMode(texture, m_software ? SDL_BLENDMODE_BLEND : static_cast<SDL_BlendMode>(m_blendPremultiplied));
    SDL_SetTextureScaleMode(texture, m_smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    Entry e{texture, raster, m_frame, raster->byteSize(), width, height, {}};
    e.made = m_frame;
    if (m_software) findTiles(e, pixels, static_cast<int>(rowBytes));
    e.ahead = ahead;
    m_textureBytes += e.bytes;
    m_textures.emplace(raster->id(), e);
    return texture;
}

SdlRenderer::Entry* SdlRenderer::scaledEntry(std::uint64_t id, int width, int height) {
    const auto [first, last] = m_scaled.equal_range(id);
    for (auto it = first; it != last; ++it)
        if (it->second.width == width && it->second.height == height) return &it->second;
    return nullptr;
}

SDL_Texture* SdlRenderer::scaledTextureFor(const std::shared_ptr<const Raster>& raster, int width, int height, bool ahead) {
    if (Entry* e = scaledEntry(raster->id(), width, height)) {
        e->lastUsed = m_frame;
        e->ahead = e->ahead && ahead;
        return e->texture;
    }
    FramePhases::Scope phase(FramePhases::UPLOAD);
    // A few sizes a raster: one picture may show at two sizes at once, and a
    // moving one's rounded size flips by a pixel. Past that, the longest unused goes.
    const auto [first, last] = m_scaled.equal_range(raster->id());
    if (std::distance(first, last) >= SCALED_SIZES) {
        auto oldest = std::min_element(first, last, [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        SDL_DestroyTexture(oldest->second.texture);
        m_textureBytes -= oldest->second.bytes;
        m_scaled.erase(oldest);
    }
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(raster->data()), raster->width(),
                                                           raster->height(), 32, raster->width() * 4,
                                                           SDL_PIXELFORMAT_ABGR8888);
    // Stretched straight into the texture's pixels: no second copy of its size on the way.
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_Surface* to = nullptr;
    const bool stretched = from && texture && SDL_LockTextureToSurface(texture, nullptr, &to) == 0 &&
                           SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    Entry e{texture, raster, m_frame, static_cast<size_t>(width) * static_cast<size_t>(height) * 4, width, height, {}};
    e.made = m_frame;
    if (stretched) findTiles(e, static_cast<const std::uint8_t*>(to->pixels), to->pitch);
    if (to) SDL_UnlockTexture(texture);
    SDL_FreeSurface(from);
    if (!stretched) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    e.ahead = ahead;
    m_textureBytes += e.bytes;
    ++m_scaledMade;
    m_scaled.emplace(raster->id(), e);
    // A large picture read back from the disk cache (the first screen's
    // cover) is let go at once: it is read again quickly should it be scaled
    // anew, and the pictures drawn after it in the same frame then never
    // stand beside it and its copy.
    const long long frame = static_cast<long long>(std::max(m_width, 1)) * std::max(m_height, 1);
    if (m_software && m_targets.empty() && raster->remakeQuick() && !raster->readWhileParked() && !ownEntry(raster->id()) &&
        m_scaled.count(raster->id()) == 1 && 4LL * width * height >= frame)
        raster->park();
    return texture;
}

void SdlRenderer::prepare(const std::shared_ptr<const Raster>& raster) {
    // Rasters are made at the size they are drawn: the texture at its own size is the one drawn.
    if (raster && !raster->empty()) textureFor(raster, true);
}

size_t SdlRenderer::prepareDraw(const std::shared_ptr<const Raster>& raster, const Matrix& m) {
    if (!raster || raster->empty()) return 0;
    const size_t before = m_textureBytes;
    const auto made = [&] { return m_textureBytes > before ? m_textureBytes - before : size_t{0}; };
    // As drawRaster() chooses: the software renderer blits a scaled copy at
    // another size, and samples a turned picture from the raster itself.
    if (m_software) {
        if (!axisAligned(m)) return 0;
        const SDL_Rect rect = pixelRect(m.apply(Bounds{0, 0, static_cast<double>(raster->width()), static_cast<double>(raster->height())}));
        if (rect.w <= 0 || rect.h <= 0) return 0;
        const bool ownSize = rect.w == raster->width() && rect.h == raster->height();
        if (!ownSize && scaledCopyFits(rect.w, rect.h)) {
            scaledTextureFor(raster, rect.w, rect.h, true);
            return made();
        }
    }
    textureFor(raster, true);
    return made();
}

void SdlRenderer::drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& m, double alpha) {
    if (!raster || raster->empty() || alpha <= 0) return;
    const double w = raster->width(), h = raster->height();
    // Skip what falls wholly outside the frame.
    Bounds onScreen = m.apply(Bounds{0, 0, w, h});
    if (onScreen.x > m_width || onScreen.y > m_height || onScreen.x + onScreen.width < 0 ||
        onScreen.y + onScreen.height < 0)
        return;
    const auto a = static_cast<Uint8>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    if (m_software && axisAligned(m)) {
        // Edges to the nearest pixel (SDL would cut them down): where GL
        // spreads a picture between two pixels, this is the nearer one.
        const SDL_Rect rect = pixelRect(onScreen);
        if (rect.w <= 0 || rect.h <= 0) return;
        const bool ownSize = rect.w == raster->width() && rect.h == raster->height();
        // A copy far larger than the frame would cost more than it saves: stretched each time.
        const bool copied = !ownSize && scaledCopyFits(rect.w, rect.h);
        SDL_Texture* texture = copied ? scaledTextureFor(raster, rect.w, rect.h) : textureFor(raster);
        if (!texture) return;
        SDL_SetTextureAlphaMod(texture, a);
        if (a == 255 && (ownSize || copied)) {
            const Entry* entry = copied ? scaledEntry(raster->id(), rect.w, rect.h) : ownEntry(raster->id());
            if (entry && !entry->tiles.empty()) {
                const SDL_Rect clip = m_clip ? SDL_Rect{m_clip->x, m_clip->y, m_clip->w, m_clip->h} : rect;
                SDL_Rect drawn;
                if (SDL_IntersectRect(&rect, &clip, &drawn)) blitByTiles(texture, *entry, rect, drawn);
                return;
            }
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(m_renderer, texture, nullptr, &rect);
        return;
    }
    if (m_software) {
        drawTurned(*raster, m, a);
        return;
    }
    SDL_Texture* texture = textureFor(raster);
    if (!texture) return;
    // Premultiplied colours are modulated whole.
    const SDL_Color c{a, a, a, a};
    const Point corners[4] = {m.apply(Point{0, 0}), m.apply(Point{w, 0}), m.apply(Point{w, h}), m.apply(Point{0, h})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)}, c, {uv[i][0], uv[i][1]}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, texture, v, 4, indices, 6);
}

SDL_Texture* SdlRenderer::scratchFor(int width, int height) {
    if (m_scratch.texture && m_scratch.width >= width && m_scratch.height >= height) return m_scratch.texture;
    const int w = std::max(m_scratch.width, width), h = std::max(m_scratch.height, height);
    if (m_scratch.texture) SDL_DestroyTexture(m_scratch.texture);
    m_scratch = {};
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    m_scratch = {texture, w, h};
    return texture;
}

void SdlRenderer::drawTurned(const Raster& raster, const Matrix& m, std::uint8_t alpha) {
    if (!m.invertible()) return; // squeezed onto a line: nothing shows
    // The frame's pixels the picture may touch, within the clip.
    const Bounds onScreen = m.apply(Bounds{0, 0, static_cast<double>(raster.width()), static_cast<double>(raster.height())});
    int left = std::max(0, pixel(std::floor(onScreen.x))), top = std::max(0, pixel(std::floor(onScreen.y)));
    int right = std::min(m_width, pixel(std::ceil(onScreen.x + onScreen.width)));
    int bottom = std::min(m_height, pixel(std::ceil(onScreen.y + onScreen.height)));
    if (m_clip) {
        left = std::max(left, m_clip->x);
        top = std::max(top, m_clip->y);
        right = std::min(right, m_clip->x + m_clip->w);
        bottom = std::min(bottom, m_clip->y + m_clip->h);
    }
    if (right <= left || bottom <= top) return;
    const int width = right - left;
    const int bandRows = std::clamp(static_cast<int>(UPLOAD_BAND_BYTES / (static_cast<size_t>(width) * 4)), 1, bottom - top);
    SDL_Texture* scratch = scratchFor(width, bandRows);
    if (!scratch) return;
    SDL_SetTextureAlphaMod(scratch, alpha);
    // Each pixel takes the picture's pixel under its centre, found from its
    // own position alone: a clipped draw gives the very pixels of a whole one.
    const Matrix inverse = m.inverted();
    const int pictureWidth = raster.width(), pictureHeight = raster.height();
    const std::uint8_t* picture = raster.data();
    for (int bandTop = top; bandTop < bottom; bandTop += bandRows) {
        const int rows = std::min(bandRows, bottom - bandTop);
        const SDL_Rect band{0, 0, width, rows};
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(scratch, &band, &locked, &pitch) != 0) return;
        for (int row = 0; row < rows; ++row) {
            const double y = bandTop + row + 0.5;
            const double rowU = inverse.c * y + inverse.tx, rowV = inverse.d * y + inverse.ty;
            std::uint8_t* out = static_cast<std::uint8_t*>(locked) + static_cast<size_t>(row) * static_cast<size_t>(pitch);
            for (int column = 0; column < width; ++column, out += 4) {
                const double x = left + column + 0.5;
                const double u = inverse.a * x + rowU, v = inverse.b * x + rowV;
                std::uint32_t texel = 0; // outside the picture: clear
                if (u >= 0 && v >= 0 && u < pictureWidth && v < pictureHeight)
                    std::memcpy(&texel, picture + (static_cast<size_t>(v) * static_cast<size_t>(pictureWidth) + static_cast<size_t>(u)) * 4, 4);
                std::memcpy(out, &texel, 4);
            }
        }
        SDL_UnlockTexture(scratch);
        const SDL_Rect to{left, bandTop, width, rows};
        SDL_RenderCopy(m_renderer, scratch, &band, &to);
    }
}

void SdlRenderer::fillRect(const Bounds& r, const Matrix& m, Color color, double alpha) {
    const auto a = static_cast<Uint8>(std::clamp(alpha * color.a / 255.0, 0.0, 1.0) * 255.0 + 0.5);
    if (a == 0 || r.empty()) return;
    if (m_software && axisAligned(m)) {
        // An opaque fill replaces what lies under it: a plain fill (SDL's
        // blended one is many times slower) gives the same pixels.
        SDL_SetRenderDrawBlendMode(m_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        const Bounds onScreen = m.apply(r);
        SDL_SetRenderDrawColor(m_renderer, color.r, color.g, color.b, a);
        const SDL_Rect rect = pixelRect(onScreen);
        SDL_RenderFillRect(m_renderer, &rect);
        return;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    const SDL_Color c{color.r, color.g, color.b, a};
    const Point corners[4] = {m.apply(Point{r.x, r.y}), m.apply(Point{r.x + r.width, r.y}),
                              m.apply(Point{r.x + r.width, r.y + r.height}), m.apply(Point{r.x, r.y + r.height})};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = SDL_Vertex{{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)}, c, {0, 0}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m_renderer, nullptr, v, 4, indices, 6);
}

void SdlRenderer::end() {
    if (m_software) {
        parkSteadyRasters();
        releaseIdleTargets();
    }
    releaseIdle(m_textures);
    releaseIdle(m_scaled);
    m_heldForRasters = 0;
    // A cached picture's (the cache counts its raster); another's is counted as a texture.
    const auto held = [this](const Entry& e) {
        if (holdsParked(e) && e.raster.lock()->remakeable()) m_heldForRasters += e.bytes;
    };
    for (const auto& [id, e] : m_textures) held(e);
    for (const auto& [id, e] : m_scaled) held(e);
    releaseOverBudget(); // releases none of those
}

bool SdlRenderer::holdsParked(const Entry& entry) {
    const auto raster = entry.raster.lock();
    return raster && raster->parked();
}

void SdlRenderer::parkSteadyRasters() {
    // SDL's software textures are surfaces in memory: beside them a raster
    // is a second copy of the same picture. One drawn the same for a while
    // (not being scaled) keeps only the texture drawn last; its textures of
    // other sizes are further copies and go. A raster is parked by at most
    // one texture: whatever needs its pixels again makes them first.
    const auto park = [this](Entry& e, bool scaled) {
        if (e.ahead || m_frame - e.made < PARK_AFTER_FRAMES) return;
        const auto raster = e.raster.lock();
        if (!raster || raster->parked() || raster->readWhileParked() || (scaled && !raster->remakeable())) return;
        const std::uint64_t id = raster->id();
        const Entry* own = ownEntry(id);
        const auto [first, last] = m_scaled.equal_range(id);
        // The one drawn last stays; drawn in one frame, the others need the raster too.
        if (own && own != &e && own->lastUsed >= e.lastUsed) return;
        for (auto it = first; it != last; ++it)
            if (&it->second != &e && it->second.lastUsed >= e.lastUsed) return;
        for (auto it = m_scaled.equal_range(id).first; it != m_scaled.end() && it->first == id;) {
            if (&it->second == &e) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.texture);
            m_textureBytes -= it->second.bytes;
            it = m_scaled.erase(it);
        }
        if (scaled) {
            if (auto o = m_textures.find(id); o != m_textures.end()) {
                SDL_DestroyTexture(o->second.texture);
                m_textureBytes -= o->second.bytes;
                m_textures.erase(o);
            }
            raster->park(); // made again by its picture
            return;
        }
        // At its own size the texture holds the very pixels: they are copied back from it.
        raster->park([alive = std::weak_ptr<int>(m_alive), texture = e.texture, rowBytes = static_cast<size_t>(e.width) * 4,
                      rows = e.height](std::uint8_t* pixels) {
            void* from = nullptr;
            int pitch = 0;
            if (alive.expired() || SDL_LockTexture(texture, nullptr, &from, &pitch) != 0) return false;
            for (int y = 0; y < rows; ++y)
                std::memcpy(pixels + static_cast<size_t>(y) * rowBytes,
                            static_cast<const std::uint8_t*>(from) + static_cast<size_t>(y) * static_cast<size_t>(pitch), rowBytes);
            SDL_UnlockTexture(texture);
            return true;
        });
    };
    // Collected first: parking erases the other entries of a raster.
    std::vector<std::pair<std::uint64_t, SDL_Texture*>> steady;
    for (const auto& [id, e] : m_textures)
        if (!e.ahead && m_frame - e.made >= PARK_AFTER_FRAMES) steady.push_back({id, e.texture});
    for (const auto& [id, e] : m_scaled)
        if (!e.ahead && m_frame - e.made >= PARK_AFTER_FRAMES) steady.push_back({id, e.texture});
    for (const auto& [id, texture] : steady) {
        if (auto o = m_textures.find(id); o != m_textures.end() && o->second.texture == texture) {
            park(o->second, false);
            continue;
        }
        const auto [first, last] = m_scaled.equal_range(id);
        for (auto it = first; it != last; ++it)
            if (it->second.texture == texture) {
                park(it->second, true);
                break;
            }
    }
}

void SdlRenderer::releaseIdleTargets() {
    if (!m_targets.empty()) return;
    for (auto& kept : m_offscreen)
        if (kept.texture && m_frame - kept.lastUsed > KEEP_TARGET_FRAMES) {
            SDL_DestroyTexture(kept.texture);
            kept = {};
        }
}

void SdlRenderer::releaseOverBudget() {
    // Rasters and textures share one budget. A texture is remade from its
    // raster by a copy, a raster only by rasterising again: over the budget,
    // the textures not drawn in this frame go first, the longest unused
    // first, before the cache has to let rasters go. Those made ahead for a
    // coming page stay: remaking them would fall on its first frame.
    const RasterCache& cache = RasterCache::instance();
    if (cache.bytes() + textureBytesBesideRasters() <= cache.budget()) return;
    struct Candidate {
        long long lastUsed;
        bool scaled;
        std::uint64_t id;
        SDL_Texture* texture;
    };
    std::vector<Candidate> idle;
    for (const auto& [id, e] : m_textures)
        if (e.lastUsed < m_frame && !e.ahead && !holdsParked(e)) idle.push_back({e.lastUsed, false, id, e.texture});
    for (const auto& [id, e] : m_scaled)
        if (e.lastUsed < m_frame && !e.ahead && !holdsParked(e)) idle.push_back({e.lastUsed, true, id, e.texture});
    std::sort(idle.begin(), idle.end(), [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
    const auto release = [this](auto& textures, const Candidate& c) {
        const auto [first, last] = textures.equal_range(c.id);
        for (auto it = first; it != last; ++it)
            if (it->second.texture == c.texture) {
                SDL_DestroyTexture(it->second.texture);
                m_textureBytes -= it->second.bytes;
                textures.erase(it);
                return;
            }
    };
    for (const Candidate& c : idle) {
        if (cache.bytes() + textureBytesBesideRasters() <= cache.budget()) break;
        if (c.scaled) release(m_scaled, c);
        else release(m_textures, c);
    }
}

template <typename Textures>
void SdlRenderer::releaseIdle(Textures& textures) {
    for (auto it = textures.begin(); it != textures.end();) {
        // A parked raster's texture is its pixels: it goes when the raster does.
        if (it->second.raster.expired() || (m_frame - it->second.lastUsed > IDLE_FRAMES && !holdsParked(it->second))) {
            SDL_DestroyTexture(it->second.texture);
            m_textureBytes -= it->second.bytes;
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

std::optional<Raster> SdlRenderer::readPixels() {
    if (m_width <= 0 || m_height <= 0) return std::nullopt;
    Raster out(m_width, m_height);
    const SDL_Rect frame{0, 0, m_width, m_height}; // a kept target may be larger than the frame
    if (SDL_RenderReadPixels(m_renderer, &frame, SDL_PIXELFORMAT_ABGR8888, out.data(), m_width * 4) != 0)
        return std::nullopt;
    for (size_t i = 3; i < out.byteSize(); i += 4) out.data()[i] = 255; // the frame is opaque
    return out;
}

std::optional<Raster> SdlRenderer::readArea(int x, int y, int width, int height) {
    // An area reaching outside the frame is refused, not trimmed. Unlike readPixels(), the alpha
    // bytes are returned as the target holds them.
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_width || y + height > m_height) return std::nullopt;
    Raster out(width, height);
    SDL_Rect rect{x, y, width, height};
    if (SDL_RenderReadPixels(m_renderer, &rect, SDL_PIXELFORMAT_ABGR8888, out.data(), width * 4) != 0)
        return std::nullopt;
    return out;
}

void SdlRenderer::present(const std::optional<std::vector<Bounds>>& drawn) {
    FramePhases::Scope phase(FramePhases::PRESENT);
    if (m_windowOffscreen) {
        SDL_RenderFlush(m_renderer);
        return;
    }
    // The software renderer draws into its window's surface: copying only
    // the changed rectangles to the screen spares copying the whole window
    // (16 MB at 2560x1600) for a few characters moving.
    SDL_Window* window = m_software && drawn ? SDL_RenderGetWindow(m_renderer) : nullptr;
    if (!window) {
        SDL_RenderPresent(m_renderer);
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(drawn->size());
    for (const Bounds& r : *drawn) {
        // Whole pixels, as setClip() draws them.
        const int left = std::max(0, pixel(std::floor(r.x))), top = std::max(0, pixel(std::floor(r.y)));
        const int right = std::min(m_width, pixel(std::ceil(r.x + r.width)));
        const int bottom = std::min(m_height, pixel(std::ceil(r.y + r.height)));
        if (right > left && bottom > top) rects.push_back({left, top, right - left, bottom - top});
    }
    SDL_RenderFlush(m_renderer);
    if (!rects.empty() && SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0)
        SDL_RenderPresent(m_renderer); // the window's surface went (a resize): all of it
}

void SdlRenderer::finish() {
    m_unfinished = false;
    FramePhases::Scope phase(FramePhases::FINISH);
    std::uint8_t pixel[4];
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(m_renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
}

bool SdlRenderer::beginOffscreen(int width, int height) {
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(m_renderer)) return false;
    if (m_offscreen.size() <= m_targets.size()) m_offscreen.resize(m_targets.size() + 1);
    SDL_Texture* texture = grown(m_offscreen[m_targets.size()], width, height);
    m_offscreen[m_targets.size()].lastUsed = m_frame;
    m_clip.reset();
    if (!texture || SDL_SetRenderTarget(m_renderer, texture) != 0) {
        // A failed switch may leave SDL pointing at no target at all.
        SDL_SetRenderTarget(m_renderer, m_targets.empty() ? windowTarget() : m_targets.back().texture);
        return false;
    }
    // The frame's size is kept so the outer draws resume with it.
    m_targets.push_back({texture, m_width, m_height});
    m_width = width;
    m_height = height;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    return true;
}

std::shared_ptr<const Raster> SdlRenderer::endOffscreen() {
    if (m_targets.empty()) return nullptr;
    Target t = m_targets.back();
    m_targets.pop_back();
    auto out = std::make_shared<Raster>(m_width, m_height);
    const SDL_Rect drawn{0, 0, m_width, m_height};
    const bool read = SDL_RenderReadPixels(m_renderer, &drawn, SDL_PIXELFORMAT_ABGR8888, out->data(), m_width * 4) == 0;
    m_clip.reset();
    SDL_SetRenderTarget(m_renderer, m_targets.empty() ? windowTarget() : m_targets.back().texture);
    m_width = t.width;
    m_height = t.height;
    if (!read) return nullptr;
    // Drawn premultiplied onto transparency; rasters hold straight alpha.
    std::uint8_t* p = out->data();
    for (size_t i = 0; i < out->byteSize(); i += 4) {
        unsigned a = p[i + 3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k) p[i + k] = static_cast<std::uint8_t>(std::min(255u, (p[i + k] * 255u + a / 2) / a));
    }
    return out;
}

bool SdlRenderer::scaledCopyFits(int width, int height) const {
    const auto frame = static_cast<long long>(std::max(m_width, 1)) * std::max(m_height, 1);
    return width <= 8192 && height <= 8192 && static_cast<long long>(width) * height <= 4 * frame;
}

bool SdlRenderer::clipsExactly(const Raster& raster, const Matrix& m) const {
    if (!m_software) return true;
    // A turned picture's pixels are each found from their own position
    // (drawTurned), not from where the clip starts.
    if (!axisAligned(m)) return true;
    const SDL_Rect rect = pixelRect(m.apply(Bounds{0, 0, static_cast<double>(raster.width()), static_cast<double>(raster.height())}));
    return (rect.w == raster.width() && rect.h == raster.height()) || scaledCopyFits(rect.w, rect.h);
}

void SdlRenderer::findTiles(Entry& entry, const std::uint8_t* pixels, int pitch) {
    if (static_cast<long long>(entry.width) * entry.height < OPAQUE_TILES_FROM) return;
    const int columns = tilesAcross(entry.width), rows = tilesAcross(entry.height);
    // Bit 1: an opaque pixel seen, bit 2: a clear one, both: mixed.
    std::vector<std::uint8_t> seen(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    for (int y = 0; y < entry.height; ++y) {
        const std::uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        std::uint8_t* tileRow = seen.data() + static_cast<size_t>(y / OPAQUE_TILE) * static_cast<size_t>(columns);
        for (int tx = 0; tx < columns; ++tx) {
            // The square's share of the row: all opaque, all clear or neither.
            unsigned all = 255, any = 0;
            for (int x = tx * OPAQUE_TILE, to = std::min(entry.width, x + OPAQUE_TILE); x < to; ++x) {
                const unsigned a = row[static_cast<size_t>(x) * 4 + 3];
                all &= a;
                any |= a;
            }
            tileRow[tx] |= all == 255 ? 1 : any == 0 ? 2 : 3;
        }
    }
    entry.tiles.resize(seen.size());
    for (size_t i = 0; i < seen.size(); ++i) entry.tiles[i] = seen[i] == 1 ? OPAQUE : seen[i] == 2 ? CLEAR : MIXED;
}

void SdlRenderer::blitByTiles(SDL_Texture* texture, const Entry& entry, const SDL_Rect& rect, const SDL_Rect& drawn) {
    const int columns = tilesAcross(entry.width);
    // The part drawn in the texture's pixels.
    const int left = drawn.x - rect.x, top = drawn.y - rect.y, right = left + drawn.w, bottom = top + drawn.h;
    const int firstColumn = left / OPAQUE_TILE, lastColumn = (right - 1) / OPAQUE_TILE;
    struct Run {
        int from, to; // texture columns of pixels
        std::uint8_t kind;
        bool operator==(const Run&) const = default;
    };
    std::vector<Run> runs, band;
    int bandTop = top;
    const auto flush = [&](int bandBottom) {
        for (const Run& r : band) {
            if (r.kind == CLEAR) continue;
            SDL_SetTextureBlendMode(texture, r.kind == OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            const SDL_Rect src{r.from, bandTop, r.to - r.from, bandBottom - bandTop};
            const SDL_Rect dst{rect.x + r.from, rect.y + bandTop, src.w, src.h};
            SDL_RenderCopy(m_renderer, texture, &src, &dst);
        }
    };
    for (int ty = top / OPAQUE_TILE; ty <= (bottom - 1) / OPAQUE_TILE; ++ty) {
        runs.clear();
        for (int tx = firstColumn; tx <= lastColumn; ++tx) {
            const std::uint8_t kind = entry.tiles[static_cast<size_t>(ty) * static_cast<size_t>(columns) + static_cast<size_t>(tx)];
            const int from = std::max(left, tx * OPAQUE_TILE), to = std::min(right, (tx + 1) * OPAQUE_TILE);
            if (!runs.empty() && runs.back().kind == kind) runs.back().to = to;
            else runs.push_back({from, to, kind});
        }
        // Rows of squares alike are one band.
        const int rowTop = std::max(top, ty * OPAQUE_TILE);
        if (runs != band) {
            flush(rowTop);
            band = runs;
            bandTop = rowTop;
        }
    }
    flush(bottom);
}

bool SdlRenderer::tilesOpaque(const Entry& entry, int left, int top, int right, int bottom) const {
    if (entry.tiles.empty() || left < 0 || top < 0 || right > entry.width || bottom > entry.height || right <= left ||
        bottom <= top)
        return false;
    const int columns = tilesAcross(entry.width);
    for (int ty = top / OPAQUE_TILE; ty <= (bottom - 1) / OPAQUE_TILE; ++ty)
        for (int tx = left / OPAQUE_TILE; tx <= (right - 1) / OPAQUE_TILE; ++tx)
            if (entry.tiles[static_cast<size_t>(ty) * static_cast<size_t>(columns) + static_cast<size_t>(tx)] != OPAQUE) return false;
    return true;
}

bool SdlRenderer::coversOpaquely(const std::shared_ptr<const Raster>& raster, const Matrix& m, double alpha,
                                 const Bounds& r) {
    // Blits at full alpha only (what drawRaster blits, as it picks the texture).
    if (!m_software || !raster || raster->empty() || !axisAligned(m) || std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5 < 255)
        return false;
    const SDL_Rect rect = pixelRect(m.apply(Bounds{0, 0, static_cast<double>(raster->width()), static_cast<double>(raster->height())}));
    if (rect.w <= 0 || rect.h <= 0) return false;
    const bool ownSize = rect.w == raster->width() && rect.h == raster->height();
    if (!ownSize && !scaledCopyFits(rect.w, rect.h)) return false;
    if (!(ownSize ? textureFor(raster) : scaledTextureFor(raster, rect.w, rect.h))) return false;
    const Entry* entry = ownSize ? ownEntry(raster->id()) : scaledEntry(raster->id(), rect.w, rect.h);
    if (!entry) return false;
    // The rectangle in whole pixels as setClip() takes it, in the texture's pixels.
    const int left = pixel(std::floor(r.x)), top = pixel(std::floor(r.y));
    const int right = pixel(std::ceil(r.x + r.width)), bottom = pixel(std::ceil(r.y + r.height));
    return tilesOpaque(*entry, left - rect.x, top - rect.y, right - rect.x, bottom - rect.y);
}

void SdlRenderer::setClip(const std::optional<Bounds>& r) {
    m_clip.reset();
    if (!r) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const int left = pixel(std::floor(r->x)), top = pixel(std::floor(r->y));
    SDL_Rect rect{left, top, pixel(std::ceil(r->x + r->width)) - left, pixel(std::ceil(r->y + r->height)) - top};
    m_clip = ClipRect{rect.x, rect.y, rect.w, rect.h};
    SDL_RenderSetClipRect(m_renderer, &rect);
}


} // namespace rt
