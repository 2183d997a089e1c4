#include "runtime/display/RasterDiskCache.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include "runtime/io/FileSystem.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[8] = {'T', 'N', 'D', 'R', 'R', 'A', 'S', '1'};
// magic, width, height, content hash, pixel checksum
constexpr size_t HEADER = 8 + 4 + 4 + 8 + 8;

std::uint64_t fnv1a(const std::uint8_t* data, size_t size) {
    std::uint64_t h = 1469598103934665603ULL;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ULL;
    }
    return h;
}

void put(std::uint8_t* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint64_t get(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
    return v;
}

fs::path folderFromEnvironment() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tandrel" / "rasters";
    const char* home = std::getenv("HOME");
    if (!home || !*home) return {};
    return fs::path(home) / ".cache" / "tandrel" / "rasters";
}

} // namespace

RasterDiskCache& RasterDiskCache::instance() {
    static RasterDiskCache cache;
    return cache;
}

RasterDiskCache::RasterDiskCache() : m_folder(folderFromEnvironment()) {}

fs::path RasterDiskCache::folder() const {
    std::lock_guard lock(m_mutex);
    return m_folder;
}

void RasterDiskCache::setFolder(const fs::path& folder) {
    std::lock_guard lock(m_mutex);
    m_folder = folder;
}

std::uint64_t RasterDiskCache::contentHash(const std::vector<std::uint8_t>& bytes) {
    return fnv1a(bytes.data(), bytes.size());
}

fs::path RasterDiskCache::entryPath(std::uint64_t contentHash, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(contentHash), width, height);
    return folder() / name;
}

std::shared_ptr<const Raster> RasterDiskCache::find(std::uint64_t contentHash, int width, int height) {
    if (folder().empty() || width <= 0 || height <= 0) return nullptr;
    const fs::path path = entryPath(contentHash, width, height);
    std::error_code ec;
    if (!fs::exists(path, ec)) return nullptr;
    auto bytes = FileSystem::readBytes(path.string());
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (!bytes || bytes->size() != HEADER + pixels) return nullptr;
    const std::uint8_t* p = bytes->data();
    if (std::memcmp(p, MAGIC, 8) != 0 || get(p + 8, 4) != static_cast<std::uint64_t>(width) ||
        get(p + 12, 4) != static_cast<std::uint64_t>(height) || get(p + 16, 8) != contentHash ||
        get(p + 24, 8) != fnv1a(p + HEADER, pixels))
        return nullptr;
    auto raster = std::make_shared<Raster>(width, height);
    std::memcpy(raster->data(), p + HEADER, pixels);
    ++m_hits;
    return raster;
}

void RasterDiskCache::store(std::uint64_t contentHash, const Raster& raster) {
    const fs::path dir = folder();
    if (!m_recording || dir.empty() || raster.empty()) return;
    std::vector<std::uint8_t> out(HEADER + raster.byteSize());
    std::memcpy(out.data(), MAGIC, 8);
    put(out.data() + 8, static_cast<std::uint64_t>(raster.width()), 4);
    put(out.data() + 12, static_cast<std::uint64_t>(raster.height()), 4);
    put(out.data() + 16, contentHash, 8);
    put(out.data() + 24, fnv1a(raster.data(), raster.byteSize()), 8);
    std::memcpy(out.data() + HEADER, raster.data(), raster.byteSize());
    if (!FileSystem::writeBytes(entryPath(contentHash, raster.width(), raster.height()).string(), out)) return;
    ++m_writes;
    prune(dir);
}

void RasterDiskCache::prune(const fs::path& dir) {
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> entries;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".raster") entries.emplace_back(e.last_write_time(ec), e.path());
    if (entries.size() <= MAX_ENTRIES) return;
    std::sort(entries.begin(), entries.end());
    for (size_t i = 0; i + MAX_ENTRIES < entries.size(); ++i) fs::remove(entries[i].second, ec);
}

} // namespace rt
