/*
 * Keeps rasters as files of a 32-byte header followed by the raw pixels, named by content hash and
 * size. A lookup goes from find through readInto, which accepts a file only when its length,
 * header and checksum all agree, so a mismatch is simply a miss. store writes the same layout
 * while recording is on and then prunes the folder. The mutex guards only the folder path; the
 * recording flag and the counters are atomics.
 */
#include "runtime/display/RasterDiskCache.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include "runtime/io/FileSystem.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

constexpr char MAGIC[8] = {'T', 'N', 'D', 'R', 'R', 'A', 'S', '2'};
// magic, width, height, content hash, pixel checksum
constexpr size_t HEADER = 8 + 4 + 4 + 8 + 8;
constexpr std::uint64_t FNV_OFFSET = 1469598103934665603ULL;
constexpr std::uint64_t FNV_PRIME = 1099511628211ULL;

std::uint64_t fnv1a(const std::uint8_t* data, size_t size) {
    std::uint64_t h = FNV_OFFSET;
    for (size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= FNV_PRIME;
    }
    return h;
}

// FNV-1a over 64-bit words: a start-up entry is megabytes, checked before
// it is drawn. Any one changed word changes the sum.
std::uint64_t pixelChecksum(const std::uint8_t* data, size_t size) {
    std::uint64_t h = FNV_OFFSET;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copied out with memcpy because data + i need not be aligned for a 64-bit read; the word
        // takes the machine's own byte order, unlike the header's fields.
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        h ^= word;
        h *= FNV_PRIME;
    }
    // The last size % 8 bytes go in one at a time, so 20 bytes make two words and four single
    // steps.
    for (; i < size; ++i) {
        h ^= data[i];
        h *= FNV_PRIME;
    }
    return h;
}

// read may return fewer bytes than asked, so it loops until size is used up; a signal is retried,
// while end of file or another error fails.
bool readFully(int fd, std::uint8_t* out, size_t size) {
    while (size > 0) {
        const ssize_t n = ::read(fd, out, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        out += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Lowest byte first whatever the machine, matching get: 258 in 4 bytes is stored as 2, 1, 0, 0.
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
    // A relative XDG_CACHE_HOME is passed over for HOME; with neither usable the path is empty,
    // which turns lookups and stores off.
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

// Takes m_mutex through folder(), so it must not be called with that lock held. Hash 0x1f at 64 x
// 32 gives 000000000000001f-64x32.raster.
fs::path RasterDiskCache::entryPath(std::uint64_t contentHash, int width, int height) const {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(contentHash), width, height);
    return folder() / name;
}

std::shared_ptr<Raster> RasterDiskCache::find(std::uint64_t contentHash, int width, int height) {
    if (folder().empty() || width <= 0 || height <= 0) return nullptr;
    // Read straight into the raster, once: no copy of megabytes on the way to the screen.
    auto raster = std::make_shared<Raster>(width, height);
    return readInto(contentHash, width, height, raster->data()) ? raster : nullptr;
}

bool RasterDiskCache::readInto(std::uint64_t contentHash, int width, int height, std::uint8_t* out) {
    if (folder().empty() || width <= 0 || height <= 0) return false;
    const fs::path path = entryPath(contentHash, width, height);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    struct stat st {};
    std::uint8_t header[HEADER];
    // The chain stops at its first failure, and its order matters: length first, then the header,
    // so the pixels are read only from a file that claims to be this entry. A 2 x 3 raster needs
    // exactly 32 + 24 = 56 bytes. A checksum failure comes after out has been filled, so callers
    // must not use the bytes on false.
    const bool read = ::fstat(fd, &st) == 0 && static_cast<std::uint64_t>(st.st_size) == HEADER + pixels &&
                      readFully(fd, header, HEADER) && std::memcmp(header, MAGIC, 8) == 0 &&
                      get(header + 8, 4) == static_cast<std::uint64_t>(width) &&
                      get(header + 12, 4) == static_cast<std::uint64_t>(height) && get(header + 16, 8) == contentHash &&
                      readFully(fd, out, pixels) && get(header + 24, 8) == pixelChecksum(out, pixels);
    ::close(fd);
    if (read) ++m_hits;
    return read;
}

void RasterDiskCache::store(std::uint64_t contentHash, const Raster& raster) {
    const fs::path dir = folder();
    if (!m_recording || dir.empty() || raster.empty()) return;
    std::vector<std::uint8_t> out(HEADER + raster.byteSize());
    std::memcpy(out.data(), MAGIC, 8);
    put(out.data() + 8, static_cast<std::uint64_t>(raster.width()), 4);
    put(out.data() + 12, static_cast<std::uint64_t>(raster.height()), 4);
    put(out.data() + 16, contentHash, 8);
    // data() makes a parked raster's pixels again before they are summed and copied.
    put(out.data() + 24, pixelChecksum(raster.data(), raster.byteSize()), 8);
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
    // Sorts by write time, then by path on a tie. Reading an entry does not renew it, so age
    // counts from its last write; with 50 entries the loop removes indexes 0 and 1.
    std::sort(entries.begin(), entries.end());
    for (size_t i = 0; i + MAX_ENTRIES < entries.size(); ++i) fs::remove(entries[i].second, ec);
}

} // namespace rt
