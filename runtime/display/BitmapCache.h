#pragma once
#include <cstdint>
#include <memory>
#include "runtime/display/Bounds.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Raster.h"

namespace rt {

class DisplayObject;
class Renderer;

// The bitmap of a subtree drawn offscreen at the scale it is shown, reused
// while the subtree's content revision and that scale stay the same. Moving,
// fading or turning the cached object itself only changes where the bitmap is
// drawn (a turn is drawn by the GPU from the bitmap, like any raster).
class BitmapCache {
public:
    // Draws object through the cache; false when it cannot (no offscreen
    // target, nothing to draw, too large) and the caller draws directly.
    bool render(DisplayObject& object, Renderer& renderer, const Matrix& toScreen, double alpha);
    std::uint64_t builds() const { return m_builds; }
    // Lets the bitmap go (the next render() draws it afresh).
    void release() { m_raster.reset(); }
    bool holdsBitmap() const { return m_raster != nullptr; }

    // The subtree drawn in its own coordinates at scale (pixels per unit),
    // alpha and transform of the object itself left out. Null when the
    // renderer has no offscreen targets or there is nothing to draw.
    static std::shared_ptr<const Raster> snapshot(DisplayObject& object, Renderer& renderer, double scale,
                                                  Bounds* drawnArea = nullptr);

    static constexpr int MAX_SIDE = 4096;

private:
    std::shared_ptr<const Raster> m_raster;
    Bounds m_area;
    double m_scale = 0;
    std::uint64_t m_revision = 0;
    std::uint64_t m_builds = 0;
};

} // namespace rt
