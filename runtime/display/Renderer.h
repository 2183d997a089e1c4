#pragma once
#include <cstdint>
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
    // Starts a frame of this size over what the target holds of the last
    // one, without clearing it; false when the target keeps no frame (a
    // window whose buffers are swapped), and then begin() draws it whole.
    virtual bool beginOver(int /*width*/, int /*height*/) { return false; }
    // Whether beginOver() can ever succeed: a renderer that never keeps a
    // frame is drawn whole without recording the frame to compare it.
    virtual bool keepsFrames() const { return false; }
    // Changes with every frame begun and whenever the target's pixels may
    // have been lost (a new target): a frame drawn over the last one is
    // right only when nothing else was drawn into the target since.
    virtual std::uint64_t frameSerial() const { return 0; }
    // Makes what drawing this raster needs (a texture) ahead of the frame
    // that first draws it.
    virtual void prepare(const std::shared_ptr<const Raster>& /*raster*/) {}
    // Makes what drawing this raster so would need, without drawing it (a
    // frame to come will): the bytes made, 0 when all was there already.
    virtual size_t prepareDraw(const std::shared_ptr<const Raster>& raster, const Matrix& /*toScreen*/) {
        prepare(raster);
        return 0;
    }
    virtual void drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) = 0;
    virtual void fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) = 0;
    virtual void end() = 0;
    // The pixels of the last frame drawn.
    virtual std::optional<Raster> readPixels() = 0;
    // The pixels drawn so far in a rectangle of the current target (whole
    // pixels, inside it); nullopt when the renderer cannot read them back.
    virtual std::optional<Raster> readArea(int /*x*/, int /*y*/, int /*width*/, int /*height*/) { return std::nullopt; }
    // Bytes of texture memory held (for measurements).
    virtual size_t textureBytes() const = 0;
    // Those that are not a parked raster's only copy of its pixels (that
    // raster counts them): what the raster cache counts beside its rasters.
    virtual size_t textureBytesBesideRasters() const { return textureBytes(); }

    // Offscreen drawing (cached bitmaps, snapshots): the draws between these go
    // into a transparent width x height raster in place of the current target.
    // Pairs nest. A renderer without offscreen targets answers false / null and
    // callers draw directly.
    virtual bool beginOffscreen(int /*width*/, int /*height*/) { return false; }
    virtual std::shared_ptr<const Raster> endOffscreen() { return nullptr; }
    // Whether this raster drawn under a clip gives, inside it, the pixels it
    // gives drawn whole (a scaled blit may pick its source pixels by where
    // the clip cuts it); a frame drawn by regions then takes it whole.
    virtual bool clipsExactly(const Raster& /*raster*/, const Matrix& /*toScreen*/) const { return true; }
    // Whether drawing this raster so gives every pixel of targetRect (whole
    // pixels of the current target) an opaque colour of its own, whatever
    // lay there: what is drawn under it there never shows. False when unsure.
    virtual bool coversOpaquely(const std::shared_ptr<const Raster>& /*raster*/, const Matrix& /*toScreen*/,
                                double /*alpha*/, const Bounds& /*targetRect*/) {
        return false;
    }
    // Limits drawing to an axis-aligned rectangle of the current target (nullopt: no limit).
    virtual void setClip(const std::optional<Bounds>& /*targetRect*/) {}
    // Waits until everything drawn so far is done (for measurements).
    virtual void finish() {}
};

} // namespace rt
