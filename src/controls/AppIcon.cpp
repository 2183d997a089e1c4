/*
 * Renders the app's icon as a square raster: it loads the drawing that suits the size, asks it for
 * a raster and, when that has another size, averages it pixel by pixel into the size wanted.
 */
#include "controls/AppIcon.h"
#include <algorithm>
#include <cmath>
#include "runtime/display/PictureLibrary.h"

std::optional<rt::Raster> AppIcon::render(int side) {
    if (side <= 0) return std::nullopt;
    auto picture = rt::PictureLibrary::instance().load(side <= SMALL_SIDE ? SMALL_PICTURE : PICTURE);
    if (!picture || !picture->valid()) return std::nullopt;
    auto raster = picture->rasterFor(side, side);
    if (!raster || raster->empty()) return std::nullopt;
    if (raster->width() == side && raster->height() == side) return *raster;
    // Rasters come in size steps: each icon pixel averages the pixels of the
    // larger raster it covers.
    rt::Raster icon(side, side);
    const double kx = static_cast<double>(raster->width()) / side, ky = static_cast<double>(raster->height()) / side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // From 64 to 48 pixels kx is 1.33, so icon pixel 1 covers source columns 1 and 2, and
            // pixel 2 covers 2 and 3; a column shared by two pixels counts fully in both.
            const int ax = static_cast<int>(x * kx), ay = static_cast<int>(y * ky);
            const int bx = std::max(ax + 1, static_cast<int>(std::ceil((x + 1) * kx)));
            const int by = std::max(ay + 1, static_cast<int>(std::ceil((y + 1) * ky)));
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = ay; sy < std::min(by, raster->height()); ++sy)
                for (int sx = ax; sx < std::min(bx, raster->width()); ++sx)
                    for (int c = 0; c < 4; ++c) sum[c] += raster->pixel(sx, sy)[c];
            const unsigned n = static_cast<unsigned>((std::min(bx, raster->width()) - ax) * (std::min(by, raster->height()) - ay));
            // Adding n / 2 rounds to the nearest value: a sum of 10 over 4 pixels gives 3, not 2.
            for (int c = 0; c < 4; ++c) icon.pixel(x, y)[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
        }
    return icon;
}
