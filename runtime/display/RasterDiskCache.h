#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include "runtime/display/Raster.h"

namespace rt {

// Vector pictures rasterised on an earlier start, kept on disk so the next
// start draws what it shows first without rendering them again. An entry is
// keyed by the picture file's content (a 64-bit hash of its bytes) and the
// raster's size, so a changed picture never finds an old entry. Each entry
// carries its key and a checksum of its pixels: a damaged or foreign file is
// ignored (and rewritten when the picture is rasterised again). Writes are
// atomic replaces. Only while recording (the first moments of a start) are
// new entries written; at most MAX_ENTRIES are kept, the oldest dropped.
// The folder is $XDG_CACHE_HOME/tandrel/rasters (else ~/.cache/...);
// without a folder the cache finds and keeps nothing.
class RasterDiskCache {
public:
    static constexpr size_t MAX_ENTRIES = 48;

    static RasterDiskCache& instance();

    std::filesystem::path folder() const;
    void setFolder(const std::filesystem::path& folder);
    void setRecording(bool on) { m_recording = on; }
    bool recording() const { return m_recording; }

    static std::uint64_t contentHash(const std::vector<std::uint8_t>& bytes);
    // The raster of that content and size, or null when none or damaged.
    std::shared_ptr<Raster> find(std::uint64_t contentHash, int width, int height);
    // The same into width x height x 4 bytes; false (the bytes undefined) when none or damaged.
    bool readInto(std::uint64_t contentHash, int width, int height, std::uint8_t* pixels);
    // Kept when recording; failures only cost the next start its head start.
    void store(std::uint64_t contentHash, const Raster& raster);

    // For tests and measurements.
    long long hits() const { return m_hits; }
    long long writes() const { return m_writes; }

private:
    RasterDiskCache();
    std::filesystem::path entryPath(std::uint64_t contentHash, int width, int height) const;
    void prune(const std::filesystem::path& folder);

    mutable std::mutex m_mutex;
    std::filesystem::path m_folder;
    std::atomic<bool> m_recording{false};
    std::atomic<long long> m_hits{0}, m_writes{0};
};

} // namespace rt
