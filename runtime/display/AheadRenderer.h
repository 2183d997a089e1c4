#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include "runtime/display/Renderer.h"

namespace rt {

// Walks a subtree as a frame would draw it, but draws nothing on the
// screen: it makes what the frame that first shows the subtree would make
// there (cached bitmaps, textures, the software renderer's scaled copies),
// up to about `bytes` of them, so that frame only draws. Offscreen drawing
// (a cached bitmap being made) goes through to the target, exactly as in a
// frame; once the bytes are spent, nothing more is made.
//
// A walk of the insides only makes what the cached bitmaps to be made will
// draw (their pictures' scaled copies), not the bitmaps, nor anything
// outside them: a large bitmap and the copies it is made of then fall in
// two frames, not one.
class AheadRenderer : public Renderer {
public:
    AheadRenderer(Renderer& target, size_t bytes, bool insidesOnly = false)
        : m_target(target), m_bytesLeft(bytes), m_insidesOnly(insidesOnly) {}

    void begin(int, int, Color) override {}
    void drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) override;
    void fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) override;
    void end() override {}
    std::optional<Raster> readPixels() override { return std::nullopt; }
    size_t textureBytes() const override { return m_target.textureBytes(); }
    // Refused once the bytes are spent: a cached bitmap is then made by a
    // later walk (or by the frame), never half.
    bool beginOffscreen(int width, int height) override;
    std::shared_ptr<const Raster> endOffscreen() override;
    void setClip(const std::optional<Bounds>& targetRect) override;

    // Whether anything was made, and whether something was left for a later walk.
    bool madeSomething() const { return m_made; }
    bool spent() const { return m_spent; }
    size_t bytesLeft() const { return m_bytesLeft; }

private:
    bool spend(size_t bytes);

    Renderer& m_target;
    size_t m_bytesLeft;
    const bool m_insidesOnly;
    int m_offscreenDepth = 0;
    bool m_made = false;
    bool m_spent = false;
};

} // namespace rt
