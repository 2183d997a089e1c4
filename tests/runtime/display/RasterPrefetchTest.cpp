// Pictures rasterised ahead on the worker, at the size they will be drawn,
// reach the raster cache on the event thread; drawing then makes nothing new.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/RasterCache.h"
#include "runtime/display/RasterPrefetch.h"
#include "runtime/display/SvgPicture.h"
#include "runtime/ui/Image.h"
#include "support/WorkerWait.h"

using namespace rt;

TEST(RasterPrefetch, MakesTheRastersTheFirstFrameWouldMake) {
    HeadlessBackend backend(400, 300);
    PictureLibrary::instance().clear();
    auto source = PictureLibrary::instance().load(std::string(std::getenv("TANDREL_SOURCE_DIR")) + "/tests/fixtures/clips/sky.svg");
    ASSERT_TRUE(source->valid());
    auto root = std::make_shared<DisplayObjectContainer>();
    auto picture = std::make_shared<Picture>(source);
    picture->setScale(1.7);
    root->addChild(picture);
    root->setScale(1.5);
    // The renderer is the process's: a first frame lets earlier tests' textures go.
    if (!backend.drawFrame()) GTEST_SKIP() << "no offscreen renderer";
    const size_t before = RasterCache::instance().bytes();
    RasterPrefetch::instance().prefetch(*root);
    EXPECT_TRUE(RasterPrefetch::instance().pending() > 0 || RasterCache::instance().bytes() > before);
    // The job posts its raster before it stops counting as pending, so the
    // raster may land while it still counts: wait while it does.
    ASSERT_TRUE(WorkerWait::until(
        backend.loop(),
        [&] { return RasterPrefetch::instance().pending() == 0 && RasterCache::instance().bytes() > before; },
        "the raster", [] { return RasterPrefetch::instance().pending() > 0; }));
    const size_t made = RasterCache::instance().bytes();
    EXPECT_GT(made, before);
    RasterPrefetch::instance().prefetch(*root);
    EXPECT_EQ(RasterPrefetch::instance().pending(), 0u) << "made already: nothing queued";
    // A frame before the picture shows (a loading fade) makes its texture;
    // the frame that shows it makes nothing new.
    const size_t texturesBefore = backend.renderer()->textureBytes();
    backend.drawFrame();
    const size_t textures = backend.renderer()->textureBytes();
    EXPECT_GE(textures, texturesBefore + (made - before));
    backend.stage().addChild(root);
    backend.drawFrame();
    EXPECT_EQ(RasterCache::instance().bytes(), made) << "the frame found its raster";
    EXPECT_LE(backend.renderer()->textureBytes(), textures) << "and its texture";
}

// A screen laid out while still hidden (the page view after the cover) has
// its components' pictures made on the worker: the frame that shows them
// rasterises nothing.
TEST(RasterPrefetch, AnImageAheadOfTheFrameThatShowsIt) {
    HeadlessBackend backend(400, 300);
    PictureLibrary::instance().clear();
    auto source = PictureLibrary::instance().load(std::string(std::getenv("TANDREL_SOURCE_DIR")) + "/tests/fixtures/clips/sky.svg");
    ASSERT_TRUE(source->valid());
    auto holder = std::make_shared<DisplayObjectContainer>();
    holder->setPosition(10, 20);
    holder->setScale(1.5);
    auto image = std::make_shared<Image>(source);
    image->setScaleMode(Image::LETTERBOX);
    image->setWidth(170);
    image->setHeight(90);
    image->setVisible(false);
    holder->addChild(image);
    if (!backend.drawFrame()) GTEST_SKIP() << "no offscreen renderer";
    image->prefetch();
    EXPECT_EQ(RasterPrefetch::instance().pending(), 0u) << "off the stage: where it will be drawn is not known";
    backend.stage().addChild(holder);
    const size_t before = RasterCache::instance().bytes();
    image->prefetch();
    ASSERT_TRUE(WorkerWait::until(
        backend.loop(),
        [&] { return RasterPrefetch::instance().pending() == 0 && RasterCache::instance().bytes() > before; },
        "the raster", [] { return RasterPrefetch::instance().pending() > 0; }));
    const size_t made = RasterCache::instance().bytes();
    image->setVisible(true);
    backend.drawFrame();
    EXPECT_EQ(RasterCache::instance().bytes(), made) << "the frame that shows it found its raster";
}
