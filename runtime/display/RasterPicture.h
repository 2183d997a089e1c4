/*
 * Presents one fixed raster as a picture source. Its natural size is its pixel size, and an absent
 * or empty raster makes it invalid, with zero sizes and a null raster.
 */
#pragma once
#include "runtime/display/PictureSource.h"

namespace rt {

// A picture that is pixels already (PNG); the renderer scales it.
class RasterPicture : public PictureSource {
public:
    RasterPicture(std::string origin, std::shared_ptr<const Raster> raster);
    bool valid() const override { return m_raster && !m_raster->empty(); }
    double naturalWidth() const override { return valid() ? m_raster->width() : 0; }
    double naturalHeight() const override { return valid() ? m_raster->height() : 0; }
    // The requested size is ignored; every size shares the same raster.
    std::shared_ptr<const Raster> rasterFor(int, int) override { return valid() ? m_raster : nullptr; }
    std::uint8_t alphaAt(double x, double y) override;

private:
    std::shared_ptr<const Raster> m_raster;
};

} // namespace rt
