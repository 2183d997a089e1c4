/*
 * Cuts a square out of the cover picture and shrinks it to an icon by averaging. The picture is
 * first drawn at the scale that makes the square about side pixels wide, then each icon pixel is
 * the mean of the raster pixels under it, channel by channel.
 */
#include "controls/AppIcon.h"
#include <algorithm>
#include <cmath>
#include "runtime/display/PictureLibrary.h"

std::optional<rt::Raster> AppIcon::render(int side) {
    auto cover = rt::PictureLibrary::instance().load(COVER_PICTURE);
    if (side <= 0 || !cover || !cover->valid()) return std::nullopt;
    // For side 16 the scale is 16 / 240, so a 1600 x 1000 cover is asked for at 107 x 67, both
    // rounded up.
    const double scale = side / CROP_SIDE;
    auto whole = cover->rasterFor(static_cast<int>(std::ceil(cover->naturalWidth() * scale)),
                                  static_cast<int>(std::ceil(cover->naturalHeight() * scale)));
    if (!whole || whole->empty()) return std::nullopt;
    // The raster may be a little larger than asked; each icon pixel averages
    // the raster pixels it covers.
    const double k = whole->width() / cover->naturalWidth();
    const double x0 = CROP_X * k, y0 = CROP_Y * k, span = CROP_SIDE * k / side;
    rt::Raster icon(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int ax = std::clamp(static_cast<int>(x0 + x * span), 0, whole->width() - 1);
            const int ay = std::clamp(static_cast<int>(y0 + y * span), 0, whole->height() - 1);
            // The end is kept at least one pixel past ax, so n below cannot be zero even when span
            // is under 1.
            const int bx = std::clamp(static_cast<int>(std::ceil(x0 + (x + 1) * span)), ax + 1, whole->width());
            const int by = std::clamp(static_cast<int>(std::ceil(y0 + (y + 1) * span)), ay + 1, whole->height());
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = ay; sy < by; ++sy)
                for (int sx = ax; sx < bx; ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += whole->pixel(sx, sy)[c];
            const unsigned n = static_cast<unsigned>((bx - ax) * (by - ay));
            // Adding n / 2 first rounds to the nearest value instead of down.
            for (int c = 0; c < 4; ++c) icon.pixel(x, y)[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    }
    return icon;
}
