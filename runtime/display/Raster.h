#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace rt {

// CPU pixels, RGBA 8-bit, straight (not premultiplied) alpha. The id lets a
// renderer keep one texture per raster; a raster is never changed after
// it is handed to a renderer (make a new one instead).
//
// A raster that can be made again (a vector picture drawn anew at its size)
// or copied back from a renderer's copy may be parked: its pixels let go
// while the renderer holds a copy of its own of what it draws (the software
// renderer's textures are such copies), so a picture is held once. Reading
// a parked raster's pixels gives them back first.
// Rasters are read, parked and made again on the event thread only.
class Raster {
public:
    Raster() = default;
    Raster(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_width <= 0 || m_height <= 0; }
    std::uint64_t id() const { return m_id; }

    std::uint8_t* data() { return pixels(); }
    const std::uint8_t* data() const { return pixels(); }
    std::uint8_t* pixel(int x, int y) { return pixels() + (static_cast<size_t>(y) * m_width + x) * 4; }
    const std::uint8_t* pixel(int x, int y) const { return pixels() + (static_cast<size_t>(y) * m_width + x) * 4; }
    std::uint8_t alphaAt(int x, int y) const {
        return (x < 0 || y < 0 || x >= m_width || y >= m_height) ? 0 : pixel(x, y)[3];
    }
    // The pixels' size, held or parked.
    size_t byteSize() const { return static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4; }

    // Draws these very pixels again into byteSize() bytes; false when it cannot.
    using Remake = std::function<bool(std::uint8_t* pixels)>;
    // Set by the raster's maker, before it is shared; quick when it only reads
    // the pixels back (from the disk cache) rather than drawing them.
    void setRemake(Remake remake, bool quick = false) {
        m_remake = std::move(remake);
        m_remakeQuick = quick && m_remake;
    }
    bool remakeable() const { return static_cast<bool>(m_remake); }
    bool remakeQuick() const { return m_remakeQuick; }
    // Lets the pixels go: restore (a copy a renderer holds, when given) or
    // else the maker's remake gives them back when they are next read. A
    // raster with neither keeps them.
    void park(Remake restore = nullptr) const;
    bool parked() const { return m_parked; }
    // Whether its pixels were needed again after it was parked: a raster
    // still read (a turned picture is drawn from it) is better left held.
    bool readWhileParked() const { return m_readWhileParked; }

    // A side length for pixels (rounded up) that fits maxSide: 0 for nothing
    // or not a number, so absurd sizes from damaged files never overflow.
    static int clampedSide(double pixels, int maxSide);
    // The largest side a picture is asked to draw at; each source caps it further.
    static constexpr int MAX_REQUEST = 1 << 16;

private:
    static std::uint64_t nextId();
    // The pixels, made again first when parked.
    std::uint8_t* pixels() const {
        if (m_parked) unpark();
        return m_pixels.data();
    }
    void unpark() const;
    int m_width = 0, m_height = 0;
    std::uint64_t m_id = 0;
    // Parking changes where the pixels are, never what they are: a const raster may park.
    mutable std::vector<std::uint8_t> m_pixels;
    mutable bool m_parked = false;
    mutable bool m_readWhileParked = false;
    mutable Remake m_restore; // while parked
    Remake m_remake;
    bool m_remakeQuick = false;
};

} // namespace rt
