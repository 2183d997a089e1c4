#pragma once
#include <mutex>
#include <utility>
#include <cstdint>
#include <vector>
#include "runtime/display/PictureSource.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

// A vector picture, rasterised with librsvg at the size it is drawn. Sizes
// are rounded up to steps of about 19 % so an animated scale does not
// rasterise on every frame; the rasters stay in the shared RasterCache, and
// those of a start's first moments on disk (RasterDiskCache).
class SvgPicture : public PictureSource {
public:
    static std::shared_ptr<SvgPicture> fromBytes(std::string origin, const std::vector<std::uint8_t>& bytes);
    ~SvgPicture() override;

    bool valid() const override { return m_handle != nullptr; }
    double naturalWidth() const override { return m_width; }
    double naturalHeight() const override { return m_height; }
    std::shared_ptr<const Raster> rasterFor(int pixelWidth, int pixelHeight) override;
    std::optional<RasterJob> rasterJob(int pixelWidth, int pixelHeight) override;
    std::uint8_t alphaAt(double x, double y) override;

    static constexpr int MAX_SIDE = 4096;

private:
    explicit SvgPicture(std::string origin) : PictureSource(std::move(origin)) {}
    // Thread-safe: a worker may rasterise while the event thread draws.
    std::shared_ptr<const Raster> rasterise(int w, int h) const;
    // The raster size rasterFor uses for a request.
    std::pair<int, int> quantised(int pixelWidth, int pixelHeight) const;
    mutable std::mutex m_renderMutex;

    RsvgHandle* m_handle = nullptr;
    std::uint64_t m_contentHash = 0;
    double m_width = 0, m_height = 0;
    std::shared_ptr<const Raster> m_hitMask;
};

} // namespace rt
