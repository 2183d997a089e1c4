/*
 * Checks that a container drawn through a cached bitmap looks the same as one drawn directly, and
 * that the bitmap is rebuilt or released when it should be. The cache tests capture a headless
 * stage, which draws the tree and builds the bitmap, then check build counts, sampled pixels and
 * whether the bitmap is held. The last test renders an object straight to a raster and takes it
 * through PNG and back.
 */
#include <gtest/gtest.h>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/BitmapCache.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/PngCodec.h"

using namespace rt;

namespace {

Color at(const Raster& r, int x, int y) {
    const auto* p = r.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Alpha is left out of the comparison; the slack of 2 per channel absorbs rounding in the
// blending.
bool near(Color a, Color b) {
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}

} // namespace

TEST(BitmapCache, DrawsLikeTheTreeAndRebuildsOnlyWhenContentChanges) {
    HeadlessBackend backend(64, 64);
    auto group = std::make_shared<DisplayObjectContainer>();
    auto red = std::make_shared<FilledRect>(20, 20, Color::rgb(0xFF0000));
    auto half = std::make_shared<FilledRect>(10, 10, Color::rgb(0x0000FF));
    half->setPosition(5, 5);
    half->setAlpha(0.5);
    group->addChild(red);
    group->addChild(half);
    group->setPosition(10, 10);
    backend.stage().addChild(group);

    // Taken before caching is switched on, as the reference for the cached drawing.
    auto direct = backend.capture();
    if (!direct) GTEST_SKIP() << "no offscreen renderer here";
    group->setCacheAsBitmap(true);
    auto cached = backend.capture();
    ASSERT_TRUE(cached);
    // In the group's own coordinates (12, 12) is (2, 2), red alone, and (17, 17) is (7, 7), blue
    // over red; (40, 40) lies outside the group, which ends at 30.
    for (auto [x, y] : {std::pair{12, 12}, {17, 17}, {40, 40}})
        EXPECT_TRUE(near(at(*direct, x, y), at(*cached, x, y))) << x << "," << y;
    EXPECT_EQ(group->bitmapCacheBuilds(), 1u);

    group->setPosition(30, 30); // moving and fading the cached object itself keeps the bitmap
    group->setAlpha(0.9);
    auto moved = backend.capture();
    EXPECT_EQ(group->bitmapCacheBuilds(), 1u);
    // Red at 0.9 over white leaves 0.1 * 255, about 25 or 0x19, in green and blue.
    EXPECT_TRUE(near(at(*moved, 32, 32), Color::rgb(0xFF1919)));

    red->setColor(Color::rgb(0x00FF00)); // a change inside redraws it
    group->setAlpha(1);
    auto changed = backend.capture();
    EXPECT_EQ(group->bitmapCacheBuilds(), 2u);
    EXPECT_TRUE(near(at(*changed, 32, 32), Color::rgb(0x00FF00)));
}

TEST(BitmapCache, LetsTheBitmapGoWhenTheObjectLeavesTheStage) {
    // A page's background is cached at the whole screen's size: every page
    // read would otherwise keep one for the rest of the run.
    HeadlessBackend backend(64, 64);
    auto holder = std::make_shared<DisplayObjectContainer>();
    auto background = std::make_shared<DisplayObjectContainer>();
    background->addChild(std::make_shared<FilledRect>(40, 30, Color::rgb(0x336699)));
    background->setCacheAsBitmap(true);
    holder->addChild(background);
    backend.stage().addChild(holder);
    if (!backend.capture()) GTEST_SKIP() << "no offscreen renderer here";
    ASSERT_TRUE(background->holdsCachedBitmap());

    holder->removeFromParent(); // an ancestor leaving takes the subtree off the stage too
    EXPECT_FALSE(background->holdsCachedBitmap());
    backend.stage().addChild(holder);
    auto shown = backend.capture();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(background->holdsCachedBitmap());
    // The count outlives the released bitmap, so 2 means it was built again on return.
    EXPECT_EQ(background->bitmapCacheBuilds(), 2u);
    EXPECT_TRUE(near(at(*shown, 20, 15), Color::rgb(0x336699)));

    background->removeFromParent(); // and so does the object itself
    EXPECT_FALSE(background->holdsCachedBitmap());
}

TEST(BitmapCache, SnapshotEncodesToPng) {
    HeadlessBackend backend(32, 32);
    auto* renderer = backend.renderer();
    if (!renderer) GTEST_SKIP() << "no offscreen renderer here";
    FilledRect rect(8, 6, Color::rgb(0x123456, 128));
    auto raster = BitmapCache::snapshot(rect, *renderer, 2.0);
    ASSERT_TRUE(raster);
    auto decoded = PngCodec::decode(PngCodec::encode(*raster));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 16);
    EXPECT_EQ(decoded->height(), 12);
    const auto* p = decoded->pixel(3, 3);
    EXPECT_NEAR(p[3], 128, 2);
    // Colour comes back at full strength, 0x12 rather than about 0x09: alpha 128 is not multiplied
    // into the decoded bytes.
    EXPECT_NEAR(p[0], 0x12, 3);
    EXPECT_NEAR(p[2], 0x56, 3);
}
