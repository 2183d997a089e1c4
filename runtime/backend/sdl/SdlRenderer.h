#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>
#include "runtime/display/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace rt {

// Draws through SDL's renderer with textured triangles, so any affine
// transform works. On GL, rasters are uploaded premultiplied once and kept
// while the raster lives and was drawn recently. SDL's software renderer has
// no premultiplied blending: there rasters go up as they are and blend by
// straight alpha, which leaves the same colours in an opaque frame and the
// same premultiplied ones in a transparent target; what is only moved and
// scaled is blitted, its fast path, and what is turned or flipped is sampled
// into a band of pixels and blitted from there, never drawn as triangles.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer, bool software = false);
    bool software() const { return m_software; }
    ~SdlRenderer() override;

    void begin(int width, int height, Color background) override;
    // Only the software renderer draws over its last frame (its target, or
    // its window's surface, keeps it); GL draws every frame whole.
    bool beginOver(int width, int height) override;
    bool keepsFrames() const override { return m_software; }
    std::uint64_t frameSerial() const override { return m_serial; }
    void prepare(const std::shared_ptr<const Raster>& raster) override;
    // The texture, or the software renderer's scaled copy, that drawRaster() would draw.
    size_t prepareDraw(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen) override;
    void drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) override;
    void fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) override;
    void end() override;
    std::optional<Raster> readPixels() override;
    std::optional<Raster> readArea(int x, int y, int width, int height) override;
    size_t textureBytes() const override { return m_textureBytes; }
    size_t textureBytesBesideRasters() const override { return m_textureBytes - m_heldForRasters; }
    // Distinct sizes of render target made so far (for tests and measurements).
    size_t targetSizesMade() const { return m_targetSizes.size(); }
    // Scaled copies made so far (software renderer; for tests and measurements).
    size_t scaledCopiesMade() const { return m_scaledMade; }
    bool beginOffscreen(int width, int height) override;
    std::shared_ptr<const Raster> endOffscreen() override;
    void setClip(const std::optional<Bounds>& targetRect) override;
    // GL's are exact; so are the software renderer's blits and turned draws,
    // not its stretched blits of pictures too large for a scaled copy.
    bool clipsExactly(const Raster& raster, const Matrix& toScreen) const override;
    // The software renderer's blits of large pictures: an opaque pixel replaces what lay under it.
    bool coversOpaquely(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha,
                        const Bounds& targetRect) override;

    // Draws into an offscreen texture of (at least) this size instead of the
    // window from now on; present() then only flushes. False when the driver cannot.
    bool useOffscreenTarget(int width, int height);
    // Shows the frame. Given the rectangles drawn since the last frame shown,
    // the software renderer shows only those in its window.
    void present(const std::optional<std::vector<Bounds>>& drawn = std::nullopt);
    // Waits until everything drawn so far is on the frame (reads one pixel back).
    void finish() override;
    void setSmoothing(bool smooth) { m_smooth = smooth; }
    // Each frame waits, before it is drawn, until the driver has drawn the
    // last one. A software GL rasteriser (Mesa's llvmpipe) queues every frame
    // a window does not pace (no vertical sync, an offscreen window) with
    // all its binned commands: fed faster than its threads rasterise, it held
    // dozens of frames, about 100 MiB at 2560 x 1600, and showed each that
    // many frames late. The wait lets the next frame's work run beside the
    // last frame's rasterising, and no further.
    void setPaced(bool paced) { m_paced = paced; }
    bool paced() const { return m_paced; }
    // Frames a texture may go unused before it is released.
    static constexpr long long IDLE_FRAMES = 96;
    // Frames a software texture stays unchanged (drawn, not remade) before its raster, when
    // that can be made again, lets its own pixels go: the texture is then
    // the picture's one copy (a texture remade on every frame, a picture
    // being scaled, keeps its raster to be made from).
    static constexpr long long PARK_AFTER_FRAMES = 24;
    // Frames the software renderer keeps an offscreen target unused.
    static constexpr long long KEEP_TARGET_FRAMES = 24;
    // The most converted pixels held at once while a raster is uploaded.
    static constexpr size_t UPLOAD_BAND_BYTES = size_t{256} << 10;
    // Squares of this side of a large texture are known wholly opaque or not.
    static constexpr int OPAQUE_TILE = 16;
    // Textures of at least this many pixels know their opaque squares (the
    // software renderer's): only a large picture covers a changed rectangle.
    static constexpr long long OPAQUE_TILES_FROM = 128 * 128;
    // Scaled copies kept of one raster at once, each its own size.
    static constexpr long SCALED_SIZES = 6;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Raster> raster;
        long long lastUsed = 0;
        size_t bytes = 0;
        int width = 0, height = 0;
        // Row by row, OPAQUE_TILE squares: MIXED, OPAQUE or CLEAR; empty when not known.
        std::vector<std::uint8_t> tiles;
        bool ahead = false; // made by prepare() and not drawn since
        long long made = 0;
    };
    // A texture that is its parked raster's only copy: it goes with the raster.
    static bool holdsParked(const Entry& entry);
    // Parks the rasters of software textures unchanged for PARK_AFTER_FRAMES.
    void parkSteadyRasters();
    enum TileKind : std::uint8_t { MIXED, OPAQUE, CLEAR };
    // Which squares of these pixels are wholly opaque or wholly clear, into the entry.
    static void findTiles(Entry& entry, const std::uint8_t* pixels, int pitch);
    // Whether the texture's pixels in this rectangle (its own pixels) are all opaque.
    bool tilesOpaque(const Entry& entry, int left, int top, int right, int bottom) const;
    // A blit at full alpha of the part drawn (target pixels) of a texture at
    // rect, at its own size: its opaque squares copied, its clear ones left
    // out, the rest blended; the same pixels as one blended blit, far faster.
    void blitByTiles(SDL_Texture* texture, const Entry& entry, const SDL_Rect& rect, const SDL_Rect& drawn);
    SDL_Texture* textureFor(const std::shared_ptr<const Raster>& raster, bool ahead = false);
    // The software renderer's turned or flipped picture: sampled at the
    // nearest pixel into a scratch texture a band of rows at a time and
    // blitted from it. SDL's own textured triangles blend pixel by pixel
    // through its slowest path, several times slower.
    void drawTurned(const Raster& raster, const Matrix& toScreen, std::uint8_t alpha);
    // The scratch texture grown to hold width x height, or null.
    SDL_Texture* scratchFor(int width, int height);
    // The software renderer's copy of a raster scaled to width x height once
    // (smoothly), so that it is blitted at its own size: faster than a
    // stretch every frame, and a region cuts it exactly. At most SCALED_SIZES a raster.
    SDL_Texture* scaledTextureFor(const std::shared_ptr<const Raster>& raster, int width, int height, bool ahead = false);

    // A render target kept for reuse. SDL's GL renderer keeps a framebuffer
    // per target size, and the driver keeps the last texture drawn through
    // each alive after it is destroyed: targets of every exact size a window
    // passes through would hold memory without bound. So targets are made
    // in steps of sizes, only ever grown, and drawn in their top-left part.
    struct KeptTarget {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        long long lastUsed = 0;
    };
    // The software renderer's kept offscreen targets unused this long go (a
    // page's background is drawn offscreen once; the target is megabytes).
    void releaseIdleTargets();
    // The kept target grown to hold width x height, or null when none can be made.
    SDL_Texture* grown(KeptTarget& kept, int width, int height);
    template <typename Textures>
    void releaseIdle(Textures& textures);
    // The software renderer's copy of this raster at this size, or null.
    Entry* scaledEntry(std::uint64_t id, int width, int height);
    const Entry* ownEntry(std::uint64_t id) const {
        const auto it = m_textures.find(id);
        return it == m_textures.end() ? nullptr : &it->second;
    }
    void releaseOverBudget();
    bool scaledCopyFits(int width, int height) const;
    // What the frame is drawn into: the kept window target, or null for the window.
    SDL_Texture* windowTarget() const { return m_windowOffscreen ? m_window.texture : nullptr; }
    struct Target {
        SDL_Texture* texture;
        int width, height;
    };
    std::vector<Target> m_targets; // offscreen targets in use, innermost last
    std::vector<KeptTarget> m_offscreen; // one per nesting depth

    SDL_Renderer* m_renderer;
    KeptTarget m_window; // the frame's target when drawing offscreen
    KeptTarget m_scratch; // drawTurned()'s band of pixels
    bool m_windowOffscreen = false;
    std::unordered_map<std::uint64_t, Entry> m_textures;
    std::unordered_multimap<std::uint64_t, Entry> m_scaled; // software only, a few sizes a raster
    size_t m_textureBytes = 0;
    // Lets a parked raster's pixels be copied back from its texture only while this renderer lives.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    size_t m_heldForRasters = 0; // of m_textureBytes, textures holding parked rasters (as of the last end())
    std::set<std::pair<int, int>> m_targetSizes;
    size_t m_scaledMade = 0;
    long long m_frame = 0;
    int m_width = 0, m_height = 0;
    bool m_smooth = true;
    bool m_paced = false;
    bool m_unfinished = false; // drawn since the last finish()
    int m_blendPremultiplied = 0;
    bool m_software;
    std::uint64_t m_serial = 0;
    bool m_targetKept = false; // the frame's target holds the last frame drawn at this size
    struct ClipRect {
        int x, y, w, h;
    };
    std::optional<ClipRect> m_clip; // as last set, in whole pixels
};

} // namespace rt
