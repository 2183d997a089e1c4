/*
 * Answers alpha lookups for a ready-made raster, mapping fractional picture coordinates to the
 * pixel that contains them.
 */
#include "runtime/display/RasterPicture.h"
#include <cmath>

namespace rt {

RasterPicture::RasterPicture(std::string origin, std::shared_ptr<const Raster> raster)
    : PictureSource(std::move(origin)), m_raster(std::move(raster)) {}

std::uint8_t RasterPicture::alphaAt(double x, double y) {
    // The negated range test also turns NaN away before the casts to int.
    if (!valid() || !(x >= 0 && y >= 0 && x < m_raster->width() && y < m_raster->height())) return 0;
    return m_raster->alphaAt(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

} // namespace rt
