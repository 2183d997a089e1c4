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
