#include "runtime/display/SvgPicture.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/RasterDiskCache.h"
#include <librsvg/rsvg.h>
#include <algorithm>
#include <cmath>

namespace rt {

std::shared_ptr<SvgPicture> SvgPicture::fromBytes(std::string origin, const std::vector<std::uint8_t>& bytes) {
    auto picture = std::shared_ptr<SvgPicture>(new SvgPicture(std::move(origin)));
    if (bytes.empty()) return picture;
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(bytes.data(), bytes.size(), &error);
    if (error) g_error_free(error);
    if (!handle) return picture;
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
    if (w <= 0 || h <= 0) {
        g_object_unref(handle);
        return picture;
    }
    picture->m_handle = handle;
    picture->m_contentHash = RasterDiskCache::contentHash(bytes);
    picture->m_width = w;
    picture->m_height = h;
    return picture;
}

SvgPicture::~SvgPicture() {
    RasterCache::instance().forget(this);
    if (m_handle) g_object_unref(m_handle);
}

std::shared_ptr<const Raster> SvgPicture::rasterise(int w, int h) const {
    std::lock_guard lock(m_renderMutex);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
    GError* error = nullptr;
    bool ok = rsvg_handle_render_document(m_handle, cr, &viewport, &error);
    if (error) g_error_free(error);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::shared_ptr<Raster> raster;
    if (ok) {
        raster = std::make_shared<Raster>(w, h);
        const unsigned char* src = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(src + static_cast<size_t>(y) * stride);
            std::uint8_t* out = raster->pixel(0, y);
            for (int x = 0; x < w; ++x, out += 4) {
                std::uint32_t p = row[x]; // premultiplied ARGB in native order
                std::uint8_t a = p >> 24;
                if (a == 0) {
                    out[0] = out[1] = out[2] = out[3] = 0;
                    continue;
                }
                out[0] = static_cast<std::uint8_t>(std::min(255u, (((p >> 16) & 0xFF) * 255 + a / 2) / a));
                out[1] = static_cast<std::uint8_t>(std::min(255u, (((p >> 8) & 0xFF) * 255 + a / 2) / a));
                out[2] = static_cast<std::uint8_t>(std::min(255u, ((p & 0xFF) * 255 + a / 2) / a));
                out[3] = a;
            }
        }
    }
    cairo_surface_destroy(surface);
    return raster;
}

std::shared_ptr<const Raster> SvgPicture::rasterFor(int pixelWidth, int pixelHeight) {
    if (!m_handle || pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    const auto [w, h] = quantised(pixelWidth, pixelHeight);
    if (auto cached = RasterCache::instance().find(this, w, h)) return cached;
    // What an earlier start rasterised of the same picture at the same size.
    auto raster = RasterDiskCache::instance().find(m_contentHash, w, h);
    if (!raster) {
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
    double step = std::pow(2.0, std::ceil(std::log2(scale) * 4.0 - 1e-9) / 4.0);
    return {std::max(1, Raster::clampedSide(m_width * step, MAX_SIDE)), std::max(1, Raster::clampedSide(m_height * step, MAX_SIDE))};
}

std::optional<PictureSource::RasterJob> SvgPicture::rasterJob(int pixelWidth, int pixelHeight) {
    if (!m_handle || pixelWidth <= 0 || pixelHeight <= 0) return std::nullopt;
    const auto [w, h] = quantised(pixelWidth, pixelHeight);
    if (RasterCache::instance().find(this, w, h)) return std::nullopt;
    RasterJob job;
    job.make = [this, w = w, h = h] { return rasterise(w, h); };
    job.keep = [this, w = w, h = h](std::shared_ptr<const Raster> raster) {
        // Drawn meanwhile: the cache has its own already.
        if (raster && !RasterCache::instance().find(this, w, h)) RasterCache::instance().insert(this, std::move(raster));
    };
    return job;
}

std::uint8_t SvgPicture::alphaAt(double x, double y) {
    if (!m_handle || !(x >= 0 && y >= 0 && x < m_width && y < m_height)) return 0;
    if (!m_hitMask) {
        // Hit testing needs no finer grain than the normal-set pixel.
        int w = std::max(1, Raster::clampedSide(m_width, MAX_SIDE));
        int h = std::max(1, Raster::clampedSide(m_height, MAX_SIDE));
        m_hitMask = rasterise(w, h);
        if (!m_hitMask) return 0;
    }
    return m_hitMask->alphaAt(static_cast<int>(x * m_hitMask->width() / m_width),
                              static_cast<int>(y * m_hitMask->height() / m_height));
}

} // namespace rt
