/*
 * Allocates zeroed, so fully transparent, pixels and hands out raster ids from an atomic counter.
 */
#include "runtime/display/Raster.h"
#include <cmath>

namespace rt {

Raster::Raster(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0), m_id(nextId()),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4, 0) {}

int Raster::clampedSide(double pixels, int maxSide) {
    // Written as a negated test so that NaN also gives 0.
    if (!(pixels > 0)) return 0;
    return pixels >= maxSide ? maxSide : static_cast<int>(std::ceil(pixels));
}

std::uint64_t Raster::nextId() {
    // Starts at 1, so 0 stays the id of default-built rasters.
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

} // namespace rt
