#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include "runtime/display/Renderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace rt {

// Draws through SDL's renderer (GL where available) with textured triangles,
// so any affine transform works. Rasters are uploaded premultiplied once and
// kept while the raster lives and was drawn recently.
class SdlRenderer : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    void begin(int width, int height, Color background) override;
    void drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) override;
    void fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) override;
    void end() override;
    std::optional<Raster> readPixels() override;
    std::optional<Raster> readArea(int x, int y, int width, int height) override;
    size_t textureBytes() const override { return m_textureBytes; }
    bool beginOffscreen(int width, int height) override;
    std::shared_ptr<const Raster> endOffscreen() override;
    void setClip(const std::optional<Bounds>& targetRect) override;

    // Draws into an offscreen texture of this size instead of the window from
    // now on; present() then only flushes. False when the driver cannot.
    bool useOffscreenTarget(int width, int height);
    void present();
    // Waits until everything drawn so far is on the frame (reads one pixel back).
    void finish() override;
    void setSmoothing(bool smooth) { m_smooth = smooth; }
    // Frames a texture may go unused before it is released.
    static constexpr long long IDLE_FRAMES = 96;
    // The most converted pixels held at once while a raster is uploaded.
    static constexpr size_t UPLOAD_BAND_BYTES = size_t{256} << 10;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Raster> raster;
        long long lastUsed = 0;
        size_t bytes = 0;
    };
    SDL_Texture* textureFor(const std::shared_ptr<const Raster>& raster);
    struct Target {
        SDL_Texture* texture;
        int width, height;
    };
    std::vector<Target> m_targets; // offscreen targets in use, innermost last

    SDL_Renderer* m_renderer;
    SDL_Texture* m_target = nullptr;
    int m_targetW = 0, m_targetH = 0;
    std::unordered_map<std::uint64_t, Entry> m_textures;
    size_t m_textureBytes = 0;
    long long m_frame = 0;
    int m_width = 0, m_height = 0;
    bool m_smooth = true;
    int m_blendPremultiplied = 0;
};

} // namespace rt
