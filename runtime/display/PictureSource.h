#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include "runtime/display/Raster.h"

namespace rt {

// Pixels of a picture at whatever size it is drawn. A source that failed to
// load is not valid(): it has no size and draws nothing.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    virtual bool valid() const = 0;
    // Size in normal-set pixels (an SVG's width and height, a PNG's pixels).
    virtual double naturalWidth() const = 0;
    virtual double naturalHeight() const = 0;
    // A raster for drawing at about pixelWidth x pixelHeight device pixels.
    virtual std::shared_ptr<const Raster> rasterFor(int pixelWidth, int pixelHeight) = 0;
    // The raster rasterFor(pixelWidth, pixelHeight) would make, as work for a
    // worker thread (make) and its result handed back on the event thread
    // (keep); nothing when it is made already or nothing is to be made. The
    // caller keeps the source alive until keep has run.
    struct RasterJob {
        std::function<std::shared_ptr<const Raster>()> make;
        std::function<void(std::shared_ptr<const Raster>)> keep;
    };
    virtual std::optional<RasterJob> rasterJob(int /*pixelWidth*/, int /*pixelHeight*/) { return std::nullopt; }
    // Opacity (0 to 255) at a point in natural units, for hit testing.
    virtual std::uint8_t alphaAt(double x, double y) = 0;
    // Whether something is drawn at a point or within radius of it (natural
    // units): a tap just off an edge still counts.
    bool opaqueNear(double x, double y, double radius);
    const std::string& origin() const { return m_origin; }

protected:
    explicit PictureSource(std::string origin) : m_origin(std::move(origin)) {}

private:
    std::string m_origin;
};

using PictureSourcePtr = std::shared_ptr<PictureSource>;

} // namespace rt
