#pragma once
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <tuple>
#include "runtime/display/Raster.h"

namespace rt {

// The rasters of vector pictures at the sizes they were drawn, shared by
// every picture under one memory budget: the least recently drawn go first,
// so a long run through many pages keeps only what is being shown (a dropped
// size is simply rasterised again when it is drawn again). The textures the
// renderer made from rasters count against the same budget: a raster let go
// takes its texture along.
class RasterCache {
public:
    // Rasters and textures together: the pages around the current one at
    // 2560 x 1600 (a page draws about 90 MiB of them there, and textures go
    // before rasters when they are over it).
    static constexpr size_t DEFAULT_BUDGET_BYTES = size_t{128} << 20;
    // The budget for pictures drawn on a screen of width x height pixels:
    // in proportion to its area (rasters are made at the size they are
    // shown), so as many pages are kept at every size; at least MIN_BUDGET_BYTES.
    static size_t budgetFor(int width, int height);
    static constexpr size_t MIN_BUDGET_BYTES = size_t{64} << 20;

    static RasterCache& instance();

    // The raster for a draw: it becomes the most recently drawn.
    std::shared_ptr<const Raster> find(const void* owner, int width, int height);
    // Whether it is there, touching nothing (not a draw: a raster held ahead stays held).
    bool contains(const void* owner, int width, int height) const {
        return m_index.count(Key{owner, width, height}) > 0;
    }
    void insert(const void* owner, std::shared_ptr<const Raster> raster);
    // A raster made ahead of the frame that will first draw it (a page
    // being turned to): it is let go only after every other one that can
    // go, until it is drawn or HOLD_FRAMES frames have passed. Otherwise the
    // pictures the page being left keeps drawing push it out before it is
    // shown, and that frame makes it again on the event thread.
    void insertAhead(const void* owner, std::shared_ptr<const Raster> raster);
    static constexpr long long HOLD_FRAMES = 48;
    // Drops every raster of an owner that is going away.
    void forget(const void* owner);
    // Drops every raster (a test's pictures, held for a page that never came,
    // must not crowd a later test's screen out of the budget).
    void clear();

    size_t bytes() const { return m_bytes; }
    // The renderer's texture bytes, told after each frame it draws (which
    // also counts the frames).
    void setTextureBytes(size_t bytes);
    size_t textureBytes() const { return m_textureBytes; }
    size_t budget() const { return m_budget; }
    void setBudget(size_t bytes);

private:
    using Key = std::tuple<const void*, int, int>;
    struct Entry {
        Key key;
        std::shared_ptr<const Raster> raster;
        long long heldUntil = 0; // a frame count; 0 when not held
    };
    void insert(const void* owner, std::shared_ptr<const Raster> raster, long long heldUntil);
    bool held(const Entry& e) const { return e.heldUntil > m_frames; }
    void evict();

    std::list<Entry> m_lru; // most recently used first
    std::map<Key, std::list<Entry>::iterator> m_index;
    size_t m_bytes = 0;
    // As last told, less the rasters dropped since that only the cache held
    // (their textures go at the end of the renderer's next frame).
    size_t m_textureBytes = 0;
    size_t m_budget = DEFAULT_BUDGET_BYTES;
    long long m_frames = 0;
};

} // namespace rt
