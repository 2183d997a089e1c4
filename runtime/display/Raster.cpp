/*
 * Numbers each raster and lets its pixel memory come and go: park frees it, and the next read,
 * through unpark, refills it from the one-time restore or else the lasting remake.
 */
#include "runtime/display/Raster.h"
#include <cmath>
#include "runtime/core/Log.h"

namespace rt {

Raster::Raster(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0), m_id(nextId()),
      m_pixels(static_cast<size_t>(m_width) * m_height * 4, 0) {}

int Raster::clampedSide(double pixels, int maxSide) {
    // NaN fails this test too and gives 0; 2.1 gives 3, and the cap is tested before the cast so
    // huge values cannot overflow int.
    if (!(pixels > 0)) return 0;
    return pixels >= maxSide ? maxSide : static_cast<int>(std::ceil(pixels));
}

void Raster::park(Remake restore) const {
    if ((!restore && !m_remake) || m_parked || empty()) return;
    // Swapping with a temporary frees the memory; clear() would keep the capacity.
    std::vector<std::uint8_t>().swap(m_pixels);
    m_restore = std::move(restore);
    m_parked = true;
}

void Raster::unpark() const {
    m_parked = false;
    m_readWhileParked = true;
    m_pixels.assign(byteSize(), 0);
    const Remake restore = std::move(m_restore);
    m_restore = nullptr;
    // Its picture is gone (or fails now): clear pixels, said once.
    if (!(restore ? restore : m_remake)(m_pixels.data()))
        Log::instance().warnOnce("raster-remake", "a picture's pixels could not be made again; drawn clear");
}

std::uint64_t Raster::nextId() {
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

} // namespace rt
