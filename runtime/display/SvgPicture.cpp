/*
 * Turns SVG bytes into pixels at the size a caller asks for, and answers hit tests from a mask at
 * natural size. fromBytes() takes the size from the root tag and leaves the bytes for later, or
 * parses at once when the tag does not tell. A request for pixels is rounded to a size step,
 * looked up in memory, then on disk, and drawn by librsvg through cairo when neither has it. The
 * methods ending in Locked expect the caller to hold m_mutex, which is not recursive, so they must
 * not call the locking ones.
 */
#include "runtime/display/SvgPicture.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/RasterDiskCache.h"
#include <librsvg/rsvg.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "runtime/core/Log.h"

namespace rt {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A plain positive decimal number ("120", "37.5"), nothing else.
std::optional<double> plainNumber(std::string_view text) {
    // Together with the loop below this keeps exponents, signs and units out: "1e3", "-5" and
    // "100%" yield nothing, and the size is then left to librsvg.
    if (text.empty() || text.size() > 16) return std::nullopt;
    bool digits = false, point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digits = true;
        else if (c == '.' && !point) point = true;
        else return std::nullopt;
    }
    // A lone "." passes the loop, so at least one digit is required as well.
    if (!digits) return std::nullopt;
    const double value = std::strtod(std::string(text).c_str(), nullptr);
    if (!(value > 0)) return std::nullopt;
    return value;
}

} // namespace

// Searches the raw text for font-size as an attribute (font-size="12") or a style property
// (font-size: 12px) and returns the reason for the first value it refuses. With font-size="1200"
// the value read is 1200, above MAX_FONT_SIZE, so the picture is refused; 12em is refused for its
// unit.
std::optional<std::string> SvgPicture::unsafeConstruct(std::string_view text) {
    if (text.find("<!DOCTYPE") != std::string_view::npos || text.find("<!ENTITY") != std::string_view::npos)
        return "a document type or entity declaration";
    for (auto at = text.find("font-size"); at != std::string_view::npos; at = text.find("font-size", at + 1)) {
        std::size_t i = at + 9;
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size()) break;
        if (text[i] == '=') {
            ++i;
            while (i < text.size() && isSpace(text[i])) ++i;
            if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) continue;
        } else if (text[i] != ':') {
            continue; // a word that merely contains the name
        }
        ++i;
        // A quote, a semicolon or the start of a tag ends the value, which covers both the
        // attribute and the style form.
        auto end = i;
        while (end < text.size() && text[end] != '"' && text[end] != '\'' && text[end] != ';' && text[end] != '<') ++end;
        const std::string value(text.substr(i, end - i));
        // A number, optionally in px or pt, of at most MAX_FONT_SIZE.
        char* rest = nullptr;
        const double size = std::strtod(value.c_str(), &rest);
        std::string_view unit(rest);
        while (!unit.empty() && isSpace(unit.front())) unit.remove_prefix(1);
        while (!unit.empty() && isSpace(unit.back())) unit.remove_suffix(1);
        // When rest still points at the start, strtod read no number, as with "large" or an empty
        // value.
        const bool number = rest != value.c_str() && (unit.empty() || unit == "px" || unit == "pt");
        // Written as a negated comparison so that a NaN is refused too; fabs puts the same bound
        // on negative sizes.
        if (!number || !(std::fabs(size) <= MAX_FONT_SIZE)) return "font-size " + value + " (at most 1000 pixels)";
    }
    return std::nullopt;
}

// Walks the text with one cursor and gives up at the first thing it does not expect, leaving the
// size to librsvg. A root tag with width="120" and height="37.5" gives {120, 37.5}; width="100%"
// or a missing height gives nothing.
std::optional<std::pair<double, double>> SvgPicture::rootTagSize(std::string_view text) {
    // Only the root tag is read; it must come after an optional XML
    // declaration and comments, the way the app's own pictures are written.
    std::size_t at = 0;
    auto skipSpace = [&] { while (at < text.size() && isSpace(text[at])) ++at; };
    for (;;) {
        skipSpace();
        if (text.substr(at, 5) == "<?xml") {
            const auto end = text.find("?>", at);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 2;
        } else if (text.substr(at, 4) == "<!--") {
            const auto end = text.find("-->", at + 4);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 3;
        } else {
            break;
        }
    }
    // White space must follow the name, so a longer tag name that begins the same way is not taken
    // for the root.
    if (text.substr(at, 4) != "<svg" || at + 4 >= text.size() || !isSpace(text[at + 4])) return std::nullopt;
    at += 4;
    std::optional<double> width, height;
    for (;;) {
        skipSpace();
        if (at >= text.size()) return std::nullopt;
        if (text[at] == '>' || text[at] == '/') break;
        const auto nameStart = at;
        while (at < text.size() && !isSpace(text[at]) && text[at] != '=' && text[at] != '>') ++at;
        const auto name = text.substr(nameStart, at - nameStart);
        skipSpace();
        if (at >= text.size() || text[at] != '=') return std::nullopt;
        ++at;
        skipSpace();
        if (at >= text.size() || (text[at] != '"' && text[at] != '\'')) return std::nullopt;
        // The value runs to the same kind of quote that opened it, so a closing bracket or the
        // other quote inside it does not end the tag early.
        const auto end = text.find(text[at], at + 1);
        if (end == std::string_view::npos) return std::nullopt;
        const auto value = text.substr(at + 1, end - at - 1);
        at = end + 1;
        // Names are compared whole, so stroke-width does not count as width.
        if (name == "width" || name == "height") {
            auto& slot = name == "width" ? width : height;
            if (slot) return std::nullopt; // stated twice
            slot = plainNumber(value);
            if (!slot) return std::nullopt;
        }
    }
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

// The state starts as Failed and stays so for empty bytes or a failed parse: the caller then gets
// a picture that reports itself invalid, not a null pointer.
std::shared_ptr<SvgPicture> SvgPicture::fromBytes(std::string origin, const std::vector<std::uint8_t>& bytes) {
    auto picture = std::shared_ptr<SvgPicture>(new SvgPicture(std::move(origin)));
    if (bytes.empty()) return picture;
    const auto size = rootTagSize({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (size) {
        picture->m_width = size->first;
        picture->m_height = size->second;
        picture->m_pendingBytes = bytes;
        picture->m_state = State::Pending;
    } else if (!picture->parse(bytes)) {
        return picture;
    }
    // The disk cache is keyed by the source bytes, so the same picture finds its rasters again in
    // a later start, whatever its origin is called.
    picture->m_contentHash = RasterDiskCache::contentHash(bytes);
    return picture;
}

// Runs with the state still Failed when called from fromBytes(), and Pending when called from
// handleLocked(); that difference decides below whether the size is taken from librsvg. On failure
// the state is left for the caller to settle.
bool SvgPicture::parse(const std::vector<std::uint8_t>& bytes) {
    // What makes librsvg abort or leak never reaches it: a damaged install
    // draws nothing there. Checked here, where librsvg first reads the
    // picture, so loading pictures that are never parsed costs no scan.
    if (auto why = unsafeConstruct({reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
        Log::instance().warn("picture " + origin() + " refused: " + *why);
        return false;
    }
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
    if (error) g_error_free(error);
    if (!handle) return false;
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        // No absolute size: fall back to the view box.
        gboolean hasW, hasH, hasViewBox;
        RsvgLength lw, lh;
        RsvgRectangle viewBox;
        rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &viewBox);
        if (hasViewBox) {
            w = viewBox.width;
            h = viewBox.height;
        }
    }
    // Both sides must be positive because quantised() and alphaAt() divide by them. The handle is
    // not in m_handle yet, so it is released here.
    if (w <= 0 || h <= 0) {
        g_object_unref(handle);
        return false;
    }
    m_handle = handle;
    // A deferred picture keeps the size its root tag stated.
    if (m_state.load() != State::Pending) {
        // Written only while fromBytes() is still building the picture, so the size can later be
        // read without the lock.
        m_width = w;
        m_height = h;
    }
    m_state = State::Parsed;
    return true;
}

// Needs m_mutex. A failed parse moves the state on to Failed, so later calls skip the parse and
// return the null handle at once.
RsvgHandle* SvgPicture::handleLocked() {
    if (m_state.load() == State::Pending) {
        if (!parse(m_pendingBytes)) {
            m_state = State::Failed;
            Log::instance().warnOnce("picture:" + origin(), "picture not loaded (missing or damaged): " + origin());
        }
        m_pendingBytes = {};
    }
    return m_handle;
}

SvgPicture::~SvgPicture() {
    // Rasters are filed under this object's address, so they must go before another picture can be
    // given the same one.
    RasterCache::instance().forget(this);
    if (m_handle) g_object_unref(m_handle);
}

bool SvgPicture::prepare() {
    std::lock_guard lock(m_mutex);
    return handleLocked() != nullptr;
}

std::shared_ptr<const Raster> SvgPicture::rasterise(int w, int h) {
    std::lock_guard lock(m_mutex);
    return rasteriseLocked(w, h);
}

// Parses before it allocates, so a damaged picture costs no pixel buffer.
std::shared_ptr<const Raster> SvgPicture::rasteriseLocked(int w, int h) {
    if (!handleLocked()) return nullptr;
    auto raster = std::make_shared<Raster>(w, h);
    if (raster->empty() || !drawLocked(raster->data(), w, h)) return nullptr;
    letRemake(*raster);
    return raster;
}

void SvgPicture::letRemake(Raster& raster, bool onDisk) {
    // Made again only while the picture lives (a picture not shared is never parked).
    auto picture = weak_from_this();
    if (picture.expired()) return;
    // The raster holds a weak pointer because the picture itself owns one raster, the hit mask: a
    // strong one would keep both alive in a circle.
    raster.setRemake([picture = std::move(picture), w = raster.width(), h = raster.height()](std::uint8_t* pixels) {
        const auto self = picture.lock();
        if (!self) return false;
        // What an earlier start kept on disk is the same pixels, and quicker.
        if (RasterDiskCache::instance().readInto(self->m_contentHash, w, h, pixels)) return true;
        std::lock_guard lock(self->m_mutex);
        return self->drawLocked(pixels, w, h);
    }, onDisk);
}

// Needs m_mutex, and w * h * 4 bytes at pixels with no padding between rows, which is why any
// other cairo stride is refused. After a false the pixels may be partly drawn and unconverted, so
// the caller must not use them.
bool SvgPicture::drawLocked(std::uint8_t* pixels, int w, int h) {
    RsvgHandle* handle = handleLocked();
    if (!handle || w <= 0 || h <= 0) return false;
    // Drawn straight into the raster's own pixels and converted there: a
    // screen-sized picture then needs no second buffer of its size.
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w) != w * 4) return false;
    cairo_surface_t* surface = cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, w, h, w * 4);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* error = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    // Cairo has to finish its pending drawing before the loop reads the buffer directly.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    if (!ok) return false;
    const size_t rowBytes = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out = pixels + static_cast<size_t>(y) * rowBytes;
        for (int x = 0; x < w; ++x, out += 4) {
            std::uint32_t p; // premultiplied ARGB in native order, read whole before it is rewritten
            std::memcpy(&p, out, 4);
            std::uint8_t a = p >> 24;
            // A fully transparent pixel has no colour to recover, and the divisions below need a
            // nonzero alpha.
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            // Undoes the premultiplication; adding a / 2 rounds to nearest. Red 64 at alpha 128
            // gives (64 * 255 + 64) / 128 = 128. The cap covers a colour that is larger than its
            // alpha.
            out[0] = static_cast<std::uint8_t>(std::min(255u, (((p >> 16) & 0xFF) * 255 + a / 2) / a));
            out[1] = static_cast<std::uint8_t>(std::min(255u, (((p >> 8) & 0xFF) * 255 + a / 2) / a));
            out[2] = static_cast<std::uint8_t>(std::min(255u, ((p & 0xFF) * 255 + a / 2) / a));
            out[3] = a;
        }
    }
    return true;
}

// Tries the memory cache, then the disk, then draws. A raster from either of the last two goes
// into the memory cache, so the next request of the same step can stop at the first lookup.
std::shared_ptr<const Raster> SvgPicture::rasterFor(int pixelWidth, int pixelHeight) {
    if (!valid() || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    const auto [w, h] = quantised(pixelWidth, pixelHeight);
    if (auto cached = RasterCache::instance().find(this, w, h)) return cached;
    // What an earlier start rasterised of the same picture at the same size.
    std::shared_ptr<const Raster> raster;
    if (auto found = RasterDiskCache::instance().find(m_contentHash, w, h)) {
        letRemake(*found, true);
        raster = std::move(found);
    } else {
        raster = rasterise(w, h);
        if (!raster) return nullptr;
        RasterDiskCache::instance().store(m_contentHash, *raster);
    }
    RasterCache::instance().insert(this, raster);
    return raster;
}

std::pair<int, int> SvgPicture::quantised(int pixelWidth, int pixelHeight) const {
    // Quantise the scale to steps of 2^(1/4), rounding up, so slight changes reuse a raster.
    double scale = std::max(pixelWidth / m_width, pixelHeight / m_height);
    // A 100 x 50 picture wanted at 130 x 65 has scale 1.3; log2 of that times 4 is about 1.51,
    // rounded up to 2, so the step is 2^(2/4), about 1.414, and the sides become about 141.4 x
    // 70.7 before clamping. The 1e-9 stops a rounding error from lifting an exact step to the next
    // one.
    double step = std::pow(2.0, std::ceil(std::log2(scale) * 4.0 - 1e-9) / 4.0);
    return {std::max(1, Raster::clampedSide(m_width * step, MAX_SIDE)), std::max(1, Raster::clampedSide(m_height * step, MAX_SIDE))};
}

// Splits the work in two: make() draws without touching the RasterCache, so it can run on a
// worker, and keep() files the result, which belongs on the event thread. Nothing is returned when
// that size is cached already.
std::optional<PictureSource::RasterJob> SvgPicture::rasterJob(int pixelWidth, int pixelHeight) {
    if (!valid() || pixelWidth <= 0 || pixelHeight <= 0) return std::nullopt;
    const auto [w, h] = quantised(pixelWidth, pixelHeight);
    if (RasterCache::instance().contains(this, w, h)) return std::nullopt;
    RasterJob job;
    // A picture not parsed yet is parsed here, on the worker, under the picture's lock.
    job.make = [this, w = w, h = h] { return rasterise(w, h); };
    job.keep = [this, w = w, h = h](std::shared_ptr<const Raster> raster) {
        // Drawn meanwhile: the cache has its own already.
        if (raster && !RasterCache::instance().contains(this, w, h)) RasterCache::instance().insertAhead(this, std::move(raster));
    };
    return job;
}

std::uint8_t SvgPicture::alphaAt(double x, double y) {
    // The upper edges are excluded, so the scaled coordinates below stay inside the mask; the
    // negated form also turns NaN away.
    if (!valid() || !(x >= 0 && y >= 0 && x < m_width && y < m_height)) return 0;
    std::lock_guard lock(m_mutex);
    if (!m_hitMask) {
        // Hit testing needs no finer grain than the normal-set pixel.
        int w = std::max(1, Raster::clampedSide(m_width, MAX_SIDE));
        int h = std::max(1, Raster::clampedSide(m_height, MAX_SIDE));
        // Made at the first hit test and kept, since its size depends on the natural size alone.
        m_hitMask = rasteriseLocked(w, h);
        if (!m_hitMask) return 0;
    }
    // Maps picture units to mask pixels: in a picture 8192 wide with a mask of 4096, x = 6000
    // reads column 3000.
    return m_hitMask->alphaAt(static_cast<int>(x * m_hitMask->width() / m_width),
                              static_cast<int>(y * m_hitMask->height() / m_height));
}

} // namespace rt
