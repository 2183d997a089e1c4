#pragma once
#include <memory>
#include <optional>
#include "runtime/display/Bounds.h"
#include "runtime/display/Color.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Raster.h"

namespace rt {

// What the display tree needs from a drawing backend. Transforms map the
// raster's pixel space (or the rectangle's own space) to screen pixels.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void begin(int width, int height, Color background) = 0;
    virtual void drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) = 0;
    virtual void fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) = 0;
    virtual void end() = 0;
    // The pixels of the last frame drawn.
    virtual std::optional<Raster> readPixels() = 0;
    // Bytes of texture memory held (for measurements).
    virtual size_t textureBytes() const = 0;
};

} // namespace rt
