/*
 * Draws a subtree through a stored bitmap, rebuilt when the content revision or the rounded scale
 * differs from the stored one. snapshot() renders the subtree offscreen with its content's corner
 * at pixel 0,0; render() keeps the result with its area and undoes both scale and shift when
 * drawing it.
 */
#include "runtime/display/BitmapCache.h"
#include <cmath>
#include "runtime/display/DisplayObject.h"
#include "runtime/display/FramePhases.h"
#include "runtime/display/Renderer.h"

namespace rt {

std::shared_ptr<const Raster> BitmapCache::snapshot(DisplayObject& object, Renderer& renderer, double scale,
                                                    Bounds* drawnArea) {
    const Bounds area = object.contentBounds();
    if (area.empty() || scale <= 0) return nullptr;
    const double pixelW = area.width * scale, pixelH = area.height * scale;
    if (!(pixelW <= MAX_SIDE && pixelH <= MAX_SIDE)) return nullptr; // too large (or not a number)
    const int w = Raster::clampedSide(pixelW, MAX_SIDE), h = Raster::clampedSide(pixelH, MAX_SIDE);
    if (w <= 0 || h <= 0) return nullptr;
    FramePhases::Scope phase(FramePhases::RASTERISE);
    if (!renderer.beginOffscreen(w, h)) return nullptr;
    // The shift applies first, then the scale: with area.x -10 and scale 2, x = 5 lands on pixel
    // 30.
    object.renderSubtree(renderer, Matrix::scaling(scale, scale) * Matrix::translation(-area.x, -area.y), 1.0);
    auto raster = renderer.endOffscreen();
    if (drawnArea) *drawnArea = area;
    return raster;
}

bool BitmapCache::render(DisplayObject& object, Renderer& renderer, const Matrix& toScreen, double alpha) {
    // Scales are compared in steps of 1/256 so rounding noise never redraws.
    const double scale = std::round(toScreen.maxScale() * 256.0) / 256.0;
    // Scales below 1/512 round to 0. Returning true keeps the caller from drawing the object
    // directly.
    if (scale <= 0) return true; // collapsed: nothing shows
    if (!m_raster || m_revision != object.contentRevision() || m_scale != scale) {
        Bounds area;
        auto raster = snapshot(object, renderer, scale, &area);
        if (!raster) {
            // The old bitmap no longer matches, so it goes, and the next render() tries again.
            m_raster.reset();
            return false;
        }
        m_raster = std::move(raster);
        m_area = area;
        m_scale = scale;
        m_revision = object.contentRevision();
        ++m_builds;
    }
    renderer.drawRaster(m_raster,
                        toScreen * Matrix::translation(m_area.x, m_area.y) * Matrix::scaling(1.0 / scale, 1.0 / scale),
                        alpha);
    return true;
}

} // namespace rt
