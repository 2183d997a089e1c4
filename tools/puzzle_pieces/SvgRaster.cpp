/*
 * Loads an SVG with librsvg, draws it through cairo onto a surface of the asked size and converts
 * the pixels for the caller. A file that cannot be loaded or drawn is reported on stderr and gives
 * nullopt.
 */
#include "SvgRaster.h"
#include <cairo.h>
#include <librsvg/rsvg.h>
#include <cstdio>

std::optional<rt::Raster> SvgRaster::render(const std::string& path, int width, int height) {
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &error);
    if (!handle) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error ? error->message : "cannot be read");
        if (error) g_error_free(error);
        return std::nullopt;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    // Pending drawing must reach the surface's memory before its bytes are read directly below.
    cairo_surface_flush(surface);
    std::optional<rt::Raster> out;
    if (!ok) {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error ? error->message : "cannot be drawn");
        if (error) g_error_free(error);
    } else {
        // Cairo's native-endian premultiplied ARGB to straight RGBA.
        out.emplace(width, height);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows lie stride bytes apart, which cairo may make more than width * 4.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < width; ++x) {
                const std::uint32_t p = row[x];
                const unsigned a = p >> 24;
                std::uint8_t* q = out->pixel(x, y);
                for (int c = 0; c < 3; ++c) {
                    // The shifts 16, 8 and 0 take red, green and blue in turn.
                    const unsigned v = (p >> (16 - 8 * c)) & 0xFF;
                    // Undoes the premultiplication, rounding to nearest: v 64 at a 128 gives
                    // (16320 + 64) / 128 = 128. Zero alpha gives 0 and avoids dividing by zero.
                    q[c] = static_cast<std::uint8_t>(a ? (v * 255 + a / 2) / a : 0);
                }
                q[3] = static_cast<std::uint8_t>(a);
            }
        }
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return out;
}
