#include "runtime/display/Picture.h"
#include <cmath>
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/Renderer.h"

namespace rt {

std::shared_ptr<Picture> Picture::fromFile(const std::string& path) {
    return std::make_shared<Picture>(PictureLibrary::instance().load(path));
}

void Picture::setSource(PictureSourcePtr source) {
    m_source = std::move(source);
    markChanged();
}

Bounds Picture::contentBounds() const {
    if (!m_source || !m_source->valid()) return {};
    return {0, 0, m_source->naturalWidth(), m_source->naturalHeight()};
}

bool Picture::hitTestLocal(Point local, double tolerance) const {
    if (!m_source || !m_source->valid()) return false;
    constexpr std::uint8_t OPAQUE_ENOUGH = 32;
    if (m_source->alphaAt(local.x, local.y) >= OPAQUE_ENOUGH) return true;
    if (tolerance <= 0) return false;
    // A ring of samples at the tolerance distance catches taps just off an edge.
    for (int i = 0; i < 8; ++i) {
        double angle = i * 3.14159265358979 / 4.0;
        for (double r : {tolerance * 0.5, tolerance})
            if (m_source->alphaAt(local.x + r * std::cos(angle), local.y + r * std::sin(angle)) >= OPAQUE_ENOUGH)
                return true;
    }
    return false;
}

void Picture::draw(Renderer& renderer, const Matrix& toScreen, double alpha) {
    if (!m_source || !m_source->valid()) return;
    const double w = m_source->naturalWidth(), h = m_source->naturalHeight();
    const double scale = toScreen.maxScale();
    auto raster = m_source->rasterFor(Raster::clampedSide(w * scale, Raster::MAX_REQUEST),
                                      Raster::clampedSide(h * scale, Raster::MAX_REQUEST));
    if (!raster) return;
    // Map the raster's pixels onto the picture's natural box.
    renderer.drawRaster(raster, toScreen * Matrix::scaling(w / raster->width(), h / raster->height()), alpha);
}

} // namespace rt
