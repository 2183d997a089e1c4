#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "runtime/display/PictureSource.h"

typedef struct _RsvgHandle RsvgHandle;

namespace rt {

// A vector picture, rasterised with librsvg at the size it is drawn. Sizes
// are rounded up to steps of about 19 % so an animated scale does not
// rasterise on every frame; the rasters stay in the shared RasterCache, and
// those of a start's first moments on disk (RasterDiskCache).
//
// A picture whose root tag states a plain width and height keeps its bytes
// and is parsed by librsvg only when first drawn or hit-tested, so loading
// hundreds of pictures costs no parse; a parse that then fails makes the
// picture invalid, as a damaged file is at load. The parse, rasterising and
// the hit mask are serialised, so a worker may parse, rasterise (rasterJob)
// or hit-test; the shared RasterCache behind rasterFor() is the event thread's.
class SvgPicture : public PictureSource, public std::enable_shared_from_this<SvgPicture> {
public:
    static std::shared_ptr<SvgPicture> fromBytes(std::string origin, const std::vector<std::uint8_t>& bytes);
    // The largest font size librsvg is given; far larger ones make it abort.
    static constexpr double MAX_FONT_SIZE = 1000;
    // Why a picture's text must not reach librsvg (a document type or entity
    // declaration, a font size that is no number of px or pt within
    // MAX_FONT_SIZE: the rules the packaging tool enforces), or nothing.
    static std::optional<std::string> unsafeConstruct(std::string_view text);
    ~SvgPicture() override;

    bool valid() const override { return m_state.load() != State::Failed; }
    double naturalWidth() const override { return m_width; }
    double naturalHeight() const override { return m_height; }
    std::shared_ptr<const Raster> rasterFor(int pixelWidth, int pixelHeight) override;
    std::optional<RasterJob> rasterJob(int pixelWidth, int pixelHeight) override;
    std::uint8_t alphaAt(double x, double y) override;
    // Parses now what would otherwise wait for the first raster (safe on any
    // thread); false when the picture is not valid.
    bool prepare();
    // Whether librsvg has not read the picture yet.
    bool parsePending() const { return m_state.load() == State::Pending; }

    // The width and height of a root tag that states both as plain positive
    // numbers of pixels; anything else needs librsvg to tell.
    static std::optional<std::pair<double, double>> rootTagSize(std::string_view text);

    static constexpr int MAX_SIDE = 4096;

private:
    enum class State { Pending, Parsed, Failed };
    explicit SvgPicture(std::string origin) : PictureSource(std::move(origin)) {}
    bool parse(const std::vector<std::uint8_t>& bytes);
    // The parsed handle, parsing the kept bytes first; null when they do not parse.
    RsvgHandle* handleLocked();
    // Thread-safe: a worker may rasterise (and so parse) while the event thread draws.
    std::shared_ptr<const Raster> rasterise(int w, int h);
    std::shared_ptr<const Raster> rasteriseLocked(int w, int h);
    // Draws the picture into w x h straight-alpha RGBA pixels.
    bool drawLocked(std::uint8_t* pixels, int w, int h);
    // Lets a raster of this picture be made again when its pixels were let go.
    void letRemake(Raster& raster, bool onDisk = false);
    // The raster size rasterFor uses for a request.
    std::pair<int, int> quantised(int pixelWidth, int pixelHeight) const;

    std::mutex m_mutex; // guards the handle, the kept bytes and the hit mask
    std::atomic<State> m_state{State::Failed};
    std::vector<std::uint8_t> m_pendingBytes;
    RsvgHandle* m_handle = nullptr;
    std::uint64_t m_contentHash = 0;
    double m_width = 0, m_height = 0;
    std::shared_ptr<const Raster> m_hitMask;
};

} // namespace rt
