#pragma once
#include "runtime/display/PictureSource.h"

namespace rt {

// A picture seen at a fixed factor of its natural size: the HD set draws the
// same vector art at twice the size without scaling the display object.
class ScaledPictureSource : public PictureSource {
public:
    ScaledPictureSource(PictureSourcePtr inner, double factor);
    bool valid() const override { return m_inner && m_inner->valid() && m_factor > 0; }
    double naturalWidth() const override { return valid() ? m_inner->naturalWidth() * m_factor : 0; }
    double naturalHeight() const override { return valid() ? m_inner->naturalHeight() * m_factor : 0; }
    std::shared_ptr<const Raster> rasterFor(int pixelWidth, int pixelHeight) override {
        return valid() ? m_inner->rasterFor(pixelWidth, pixelHeight) : nullptr;
    }
    std::optional<RasterJob> rasterJob(int pixelWidth, int pixelHeight) override {
        return valid() ? m_inner->rasterJob(pixelWidth, pixelHeight) : std::nullopt;
    }
    std::uint8_t alphaAt(double x, double y) override {
        return valid() ? m_inner->alphaAt(x / m_factor, y / m_factor) : 0;
    }
    const PictureSourcePtr& inner() const { return m_inner; }

private:
    PictureSourcePtr m_inner;
    double m_factor;
};

} // namespace rt
