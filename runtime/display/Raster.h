#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

namespace rt {

// CPU pixels, RGBA 8-bit, straight (not premultiplied) alpha. The id lets a
// renderer keep one texture per raster; a raster is never changed after
// it is handed to a renderer (make a new one instead).
class Raster {
public:
    Raster() = default;
    Raster(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    std::uint64_t id() const { return m_id; }

    std::uint8_t* data() { return m_pixels.data(); }
    const std::uint8_t* data() const { return m_pixels.data(); }
    std::uint8_t* pixel(int x, int y) { return m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const {
        return m_pixels.data() + (static_cast<size_t>(y) * m_width + x) * 4;
    }
    std::uint8_t alphaAt(int x, int y) const {
        return (x < 0 || y < 0 || x >= m_width || y >= m_height) ? 0 : pixel(x, y)[3];
    }
    size_t byteSize() const { return m_pixels.size(); }

    // A side length for pixels (rounded up) that fits maxSide: 0 for nothing
    // or not a number, so absurd sizes from damaged files never overflow.
    static int clampedSide(double pixels, int maxSide);
    // The largest side a picture is asked to draw at; each source caps it further.
    static constexpr int MAX_REQUEST = 1 << 16;

private:
    static std::uint64_t nextId();
    int m_width = 0, m_height = 0;
    std::uint64_t m_id = 0;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace rt
