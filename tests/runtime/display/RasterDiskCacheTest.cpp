#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/RasterDiskCache.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// A fresh cache folder, recording, for one test; the user's folder after.
struct DiskCacheFolder {
    fs::path dir;
    fs::path saved = RasterDiskCache::instance().folder();
    DiskCacheFolder() {
        char pattern[] = "/tmp/tandrel-rasters-XXXXXX";
        dir = ::mkdtemp(pattern);
        RasterDiskCache::instance().setFolder(dir);
        RasterDiskCache::instance().setRecording(true);
    }
    ~DiskCacheFolder() {
        RasterDiskCache::instance().setRecording(false);
        RasterDiskCache::instance().setFolder(saved);
        fs::remove_all(dir);
    }
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".raster") out.push_back(e.path());
        return out;
    }
};

std::vector<std::uint8_t> square(const char* colour) {
    const std::string doc = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='32' height='32'><rect width='32' "
                                        "height='32' fill='") + colour + "'/></svg>";
    return {doc.begin(), doc.end()};
}

// A picture loaded afresh, as on the next start (its own memory rasters are new).
std::string centreOf(const std::vector<std::uint8_t>& bytes, int side) {
    auto picture = PictureLibrary::instance().fromBytes("square", bytes);
    auto raster = picture->rasterFor(side, side);
    if (!raster) return "none";
    const auto* p = raster->pixel(raster->width() / 2, raster->height() / 2);
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

} // namespace

// The next start draws a picture from disk; a changed picture or another
// size is never drawn from an old entry; nothing is written once recording ends.
TEST(RasterDiskCache, KeyedByContentAndSizeSoAChangedPictureIsDrawnAfresh) {
    DiskCacheFolder folder;
    auto& cache = RasterDiskCache::instance();
    const long long hits = cache.hits(), writes = cache.writes();
    EXPECT_EQ(centreOf(square("#ff0000"), 64), "255,0,0");
    EXPECT_EQ(cache.writes() - writes, 1);
    EXPECT_EQ(centreOf(square("#ff0000"), 64), "255,0,0");
    EXPECT_EQ(cache.hits() - hits, 1) << "the second start drew it from disk";
    EXPECT_EQ(centreOf(square("#0000ff"), 64), "0,0,255") << "the same name and size, changed content";
    EXPECT_EQ(cache.hits() - hits, 1);
    EXPECT_EQ(centreOf(square("#ff0000"), 128), "255,0,0");
    EXPECT_EQ(cache.hits() - hits, 1) << "another size is another entry";
    EXPECT_EQ(folder.entries().size(), 3u);
    cache.setRecording(false);
    EXPECT_EQ(centreOf(square("#00ff00"), 64), "0,255,0");
    EXPECT_EQ(folder.entries().size(), 3u) << "written only while recording";
}

// Damaged entries (cut short, grown, a changed pixel, another file's header,
// not a cache file at all) are ignored, the picture is drawn from itself and the
// entry is rewritten whole.
TEST(RasterDiskCache, DamagedEntriesAreIgnoredAndRewritten) {
    const std::vector<std::string> damages = {"cut short", "grown", "pixel changed", "other key", "garbage"};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage);
        DiskCacheFolder folder;
        auto& cache = RasterDiskCache::instance();
        ASSERT_EQ(centreOf(square("#ff0000"), 64), "255,0,0");
        ASSERT_EQ(folder.entries().size(), 1u);
        const fs::path entry = folder.entries().front();
        std::vector<char> bytes(fs::file_size(entry));
        std::ifstream(entry, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (damage == "cut short") bytes.resize(bytes.size() / 2);
        if (damage == "grown") bytes.push_back(0);
        if (damage == "pixel changed") bytes[bytes.size() / 2] ^= 0x40;
        if (damage == "other key") bytes[16] ^= 0x01; // the content hash in the header
        if (damage == "garbage") bytes.assign(100, 'x');
        std::ofstream(entry, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

        const long long hits = cache.hits(), writes = cache.writes();
        EXPECT_EQ(centreOf(square("#ff0000"), 64), "255,0,0");
        EXPECT_EQ(cache.hits() - hits, 0) << "the damaged entry was not used";
        EXPECT_EQ(cache.writes() - writes, 1) << "and was written again";
        EXPECT_EQ(centreOf(square("#ff0000"), 64), "255,0,0");
        EXPECT_EQ(cache.hits() - hits, 1) << "the rewritten entry serves the next start";
    }
}
