#include "runtime/display/RasterCache.h"
#include <algorithm>
#include <climits>

namespace rt {

RasterCache& RasterCache::instance() {
    // Never destroyed: pictures held by other shared instances may forget
    // their rasters during the process's exit, after any static would be gone.
    static RasterCache* cache = new RasterCache;
    return *cache;
}

std::shared_ptr<const Raster> RasterCache::find(const void* owner, int width, int height) {
    auto it = m_index.find(Key{owner, width, height});
    if (it == m_index.end()) return nullptr;
    m_lru.splice(m_lru.begin(), m_lru, it->second);
    it->second->heldUntil = 0; // drawn: an entry like any other from now on
    return it->second->raster;
}

void RasterCache::insert(const void* owner, std::shared_ptr<const Raster> raster) { insert(owner, std::move(raster), 0); }

void RasterCache::insertAhead(const void* owner, std::shared_ptr<const Raster> raster) {
    insert(owner, std::move(raster), m_frames + HOLD_FRAMES);
}

void RasterCache::insert(const void* owner, std::shared_ptr<const Raster> raster, long long heldUntil) {
    if (!raster) return;
    Key key{owner, raster->width(), raster->height()};
    if (auto it = m_index.find(key); it != m_index.end()) {
        m_bytes -= it->second->raster->byteSize();
        m_lru.erase(it->second);
        m_index.erase(it);
    }
    m_bytes += raster->byteSize();
    m_lru.push_front(Entry{key, std::move(raster), heldUntil});
    m_index[key] = m_lru.begin();
    evict();
}

void RasterCache::forget(const void* owner) {
    auto it = m_index.lower_bound(Key{owner, INT_MIN, INT_MIN});
    while (it != m_index.end() && std::get<0>(it->first) == owner) {
        m_bytes -= it->second->raster->byteSize();
        m_lru.erase(it->second);
        it = m_index.erase(it);
    }
}

size_t RasterCache::budgetFor(int width, int height) {
    constexpr double FULL_AREA = 2560.0 * 1600.0; // where DEFAULT_BUDGET_BYTES is measured
    const double area = width > 0 && height > 0 ? static_cast<double>(width) * height : 0;
    const double bytes = static_cast<double>(DEFAULT_BUDGET_BYTES) * area / FULL_AREA;
    if (!(bytes > MIN_BUDGET_BYTES)) return MIN_BUDGET_BYTES;
    return bytes < 1e15 ? static_cast<size_t>(bytes) : size_t{1} << 50;
}

void RasterCache::setBudget(size_t bytes) {
    m_budget = bytes;
    evict();
}

void RasterCache::setTextureBytes(size_t bytes) {
    m_textureBytes = bytes;
    ++m_frames;
    evict();
}

void RasterCache::clear() {
    m_lru.clear();
    m_index.clear();
    m_bytes = 0;
    m_textureBytes = 0;
}

void RasterCache::evict() {
    // The raster just drawn always stays, even when it alone exceeds the
    // budget; held ones go last, oldest first.
    for (const bool takeHeld : {false, true}) {
        auto it = m_lru.end();
        while (m_bytes + m_textureBytes > m_budget && m_lru.size() > 1 && it != std::next(m_lru.begin())) {
            --it;
            if (!takeHeld && held(*it)) continue;
            const size_t size = it->raster->byteSize();
            m_bytes -= size;
            // A texture is the raster's size; one of a raster nobody else holds goes with it
            // (a parked raster's was never counted beside it).
            if (it->raster.use_count() == 1 && !it->raster->parked()) m_textureBytes -= std::min(m_textureBytes, size);
            m_index.erase(it->key);
            it = m_lru.erase(it);
        }
    }
}

} // namespace rt
