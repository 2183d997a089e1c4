/*
 * Shows a PictureSource as a display object, with its natural size as the content box and its
 * opaque pixels as the hit area. Without a valid source it is empty, cannot be hit and draws
 * nothing.
 */
#include "runtime/display/Picture.h"
#include "runtime/display/FramePhases.h"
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
    return m_source && m_source->valid() && m_source->opaqueNear(local.x, local.y, tolerance);
}

void Picture::draw(Renderer& renderer, const Matrix& toScreen, double alpha) {
    if (!m_source || !m_source->valid()) return;
    const double w = m_source->naturalWidth(), h = m_source->naturalHeight();
    const double scale = toScreen.maxScale();
    std::shared_ptr<const Raster> raster;
    {
        // The block ends before drawRaster(), so only obtaining the raster counts as RASTERISE.
        FramePhases::Scope phase(FramePhases::RASTERISE);
        // A 100 by 50 picture at scale 2 asks for about 200 by 100 pixels.
        raster = m_source->rasterFor(Raster::clampedSide(w * scale, Raster::MAX_REQUEST),
                                     Raster::clampedSide(h * scale, Raster::MAX_REQUEST));
    }
    // The scaling below uses the raster's real size: 200 pixels for a width of 100 give 0.5.
    if (!raster) return;
    // Map the raster's pixels onto the picture's natural box.
    renderer.drawRaster(raster, toScreen * Matrix::scaling(w / raster->width(), h / raster->height()), alpha);
}

} // namespace rt
