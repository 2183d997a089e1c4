#include <gtest/gtest.h>
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/RasterCache.h"

using namespace rt;

// Drawing many pictures at many sizes keeps the rasters within the budget,
// dropping the least recently drawn first; a dropped size comes back when drawn.
TEST(RasterCache, StaysWithinItsBudgetDroppingTheLeastRecentlyDrawn) {
    RasterCache& cache = RasterCache::instance();
    const size_t saved = cache.budget();
    cache.setBudget(size_t{2} << 20);
    std::string doc = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><circle cx='50' cy='50' r='40'/></svg>";
    std::vector<PictureSourcePtr> pictures;
    for (int i = 0; i < 6; ++i)
        pictures.push_back(PictureLibrary::instance().fromBytes("budget" + std::to_string(i), {doc.begin(), doc.end()}));
    auto first = pictures[0]->rasterFor(400, 400); // 640 KiB once quantised
    ASSERT_TRUE(first);
    for (auto& p : pictures) {
        for (int side : {100, 200, 400}) ASSERT_TRUE(p->rasterFor(side, side));
        EXPECT_LE(cache.bytes(), cache.budget());
    }
    EXPECT_EQ(cache.find(pictures[0].get(), first->width(), first->height()), nullptr) << "the oldest went first";
    EXPECT_NE(cache.find(pictures[5].get(), first->width(), first->height()), nullptr) << "the newest stays";
    EXPECT_TRUE(pictures[0]->rasterFor(400, 400)) << "and a dropped size is made again";
    const size_t before = cache.bytes();
    pictures.clear(); // pictures that go away take their rasters along
    EXPECT_LT(cache.bytes(), before);
    cache.setBudget(saved);
}

// The renderer's textures share the budget: told of them, the cache lets the
// oldest rasters go until both fit, and counts the textures of rasters only
// it held as gone with them; one still held elsewhere keeps its texture.
TEST(RasterCache, TexturesCountAgainstTheSameBudget) {
    RasterCache& cache = RasterCache::instance();
    const size_t saved = cache.budget();
    const size_t mib = size_t{1} << 20;
    cache.setBudget(8 * mib);
    int owners[4];
    auto raster = [] { return std::make_shared<const Raster>(512, 512); }; // 1 MiB
    auto heldElsewhere = raster();
    cache.insert(&owners[0], heldElsewhere);
    for (int i = 1; i < 4; ++i) cache.insert(&owners[i], raster());
    ASSERT_EQ(cache.bytes(), 4 * mib);

    cache.setTextureBytes(6 * mib);
    EXPECT_EQ(cache.find(&owners[0], 512, 512), nullptr) << "the oldest went first";
    EXPECT_EQ(cache.find(&owners[1], 512, 512), nullptr);
    EXPECT_EQ(cache.bytes(), 2 * mib);
    EXPECT_EQ(cache.textureBytes(), 5 * mib) << "the first raster is still held: its texture stays";
    EXPECT_NE(cache.find(&owners[3], 512, 512), nullptr);

    cache.setTextureBytes(8 * mib);
    EXPECT_EQ(cache.find(&owners[2], 512, 512), nullptr);
    EXPECT_EQ(cache.textureBytes(), 7 * mib) << "a raster only the cache held takes its texture along";
    EXPECT_NE(cache.find(&owners[3], 512, 512), nullptr) << "the raster last drawn always stays";
    for (auto& owner : owners) cache.forget(&owner);
    cache.setTextureBytes(0);
    cache.setBudget(saved);
}

// A raster made ahead of its first frame (the page being turned to) goes
// after every other one while it waits: until it is drawn once, or until
// its frames have passed undrawn; then it is an entry like any other.
TEST(RasterCache, ARasterMadeAheadWaitsForItsFirstFrame) {
    RasterCache& cache = RasterCache::instance();
    const size_t saved = cache.budget();
    const size_t mib = size_t{1} << 20;
    cache.setBudget(3 * mib);
    int owners[6];
    auto raster = [] { return std::make_shared<const Raster>(512, 512); }; // 1 MiB
    auto present = [&](int i) { return cache.find(&owners[i], 512, 512) != nullptr; };
    cache.insertAhead(&owners[0], raster());
    for (int i = 1; i < 4; ++i) cache.insert(&owners[i], raster());
    EXPECT_TRUE(present(0)) << "the oldest, but held";
    EXPECT_FALSE(present(1)) << "the oldest of the others went instead";

    // Drawn once (found), it is held no more: the least recently drawn goes.
    for (int i : {2, 3}) EXPECT_TRUE(present(i));
    cache.insert(&owners[4], raster());
    EXPECT_FALSE(present(0));

    // Never drawn, it is held only for its frames.
    cache.forget(&owners[2]);
    cache.insertAhead(&owners[5], raster());
    for (long long f = 0; f < RasterCache::HOLD_FRAMES; ++f) cache.setTextureBytes(0);
    for (int i : {3, 4}) EXPECT_TRUE(present(i));
    cache.insert(&owners[0], raster());
    EXPECT_FALSE(present(5)) << "its frames passed: the least recently drawn went";
    EXPECT_TRUE(present(3));
    for (auto& owner : owners) cache.forget(&owner);
    cache.setBudget(saved);
}

// Asking a picture for a job that would make its raster ahead (a screen
// prefetched again before it shows) is no draw: the raster made ahead stays
// held while the pictures being drawn push the others out.
TEST(RasterCache, ARasterMadeAheadStaysHeldWhenItsPictureIsAskedAgain) {
    RasterCache& cache = RasterCache::instance();
    const size_t saved = cache.budget();
    cache.setTextureBytes(0);
    std::string doc = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><circle cx='50' cy='50' r='40'/></svg>";
    auto ahead = PictureLibrary::instance().fromBytes("ahead", {doc.begin(), doc.end()});
    auto job = ahead->rasterJob(256, 256);
    ASSERT_TRUE(job);
    const auto made = job->make();
    ASSERT_TRUE(made);
    job->keep(made);
    EXPECT_FALSE(ahead->rasterJob(256, 256)) << "made already";

    // Room for it and two more: the cache's older rasters go at once.
    const size_t mib = size_t{1} << 20;
    cache.setBudget(made->byteSize() + 2 * mib);
    int owners[3];
    for (int& owner : owners) cache.insert(&owner, std::make_shared<const Raster>(512, 512)); // 1 MiB each
    EXPECT_TRUE(cache.contains(ahead.get(), made->width(), made->height())) << "held";
    EXPECT_FALSE(cache.contains(&owners[0], 512, 512)) << "the oldest of the others went instead";
    for (auto& owner : owners) cache.forget(&owner);
    cache.setBudget(saved);
}

TEST(RasterCache, BudgetFollowsTheScreensArea) {
    // A page's pictures take four times the bytes at twice the width and
    // height; far pages are let go as soon at every size.
    const struct {
        int width, height;
        size_t budget;
    } cases[] = {
        {2560, 1600, RasterCache::DEFAULT_BUDGET_BYTES},
        {3840, 2400, RasterCache::DEFAULT_BUDGET_BYTES * 9 / 4},
        {1920, 1200, RasterCache::DEFAULT_BUDGET_BYTES * 9 / 16},
        {1280, 800, RasterCache::MIN_BUDGET_BYTES}, // a quarter would be less than the floor
        {0, 0, RasterCache::MIN_BUDGET_BYTES},
        {-5, 100, RasterCache::MIN_BUDGET_BYTES},
    };
    for (const auto& c : cases) EXPECT_EQ(RasterCache::budgetFor(c.width, c.height), c.budget) << c.width << "x" << c.height;
}
