#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>
#include "runtime/display/Renderer.h"

namespace rt {

// Records the draws of one frame instead of drawing them, so the frame can
// be compared with the one before it and only the rectangles where the two
// differ drawn again, over the last frame the target still holds. Offscreen
// drawing (cached bitmaps) goes straight through to the target: its result
// is a raster the frame then draws like any other.
//
// Exact by construction: a pixel outside every changed rectangle is covered
// by the same draws, in the same order, in both frames, so it keeps its
// value; inside them, everything that touches it is drawn again from the
// background up.
class RecordingRenderer : public Renderer {
public:
    // At most this many rectangles are drawn; more are merged.
    static constexpr size_t MOST_RECTANGLES = 32;

    explicit RecordingRenderer(Renderer& target) : m_target(target) {}
    const Renderer& target() const { return m_target; }

    void begin(int width, int height, Color background) override;
    void drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) override;
    void fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) override;
    void end() override {}
    std::optional<Raster> readPixels() override { return std::nullopt; }
    // Reading the frame while it is recorded would read the last one: the
    // frame is then drawn whole.
    std::optional<Raster> readArea(int, int, int, int) override;
    size_t textureBytes() const override { return m_target.textureBytes(); }
    bool beginOffscreen(int width, int height) override;
    std::shared_ptr<const Raster> endOffscreen() override;
    void setClip(const std::optional<Bounds>& targetRect) override;
    void finish() override { m_target.finish(); }

    // The rectangles (whole pixels, inside the frame) where this frame
    // differs from `last`, the frame drawn before it into the same target;
    // the whole frame without one.
    std::vector<Bounds> changedSince(const RecordingRenderer* last) const;
    // Draws the recorded frame into the target: only inside the rectangles
    // (over what it holds), or whole when none are given or the target keeps
    // no frame. True when drawn by the rectangles.
    bool replay(const std::optional<std::vector<Bounds>>& rectangles);
    // Keeps only what changedSince() needs (no pictures held alive).
    void forgetPictures();

private:
    struct Draw {
        std::shared_ptr<const Raster> raster; // null for a filled rectangle
        std::uint64_t rasterId = 0;
        Matrix toScreen;
        Bounds rect;
        Color color;
        double alpha = 1;
        std::optional<Bounds> clip;
        Bounds area; // what it may touch on the target, whole pixels
        bool drawnWhole = false; // a region that touches it takes all of it (Renderer::clipsExactly)
        bool sameAs(const Draw& o) const;
    };
    Bounds areaOf(Bounds onScreen) const;
    void drawTo(Renderer& target, const Draw& d, const std::optional<Bounds>& limit);

    Renderer& m_target;
    int m_width = 0, m_height = 0;
    Color m_background;
    bool m_readBack = false;
    int m_offscreenDepth = 0;
    std::optional<Bounds> m_clip;
    std::vector<Draw> m_draws;
    std::optional<std::optional<Bounds>> m_clipSet; // the target's clip while replaying, once set
};

} // namespace rt
