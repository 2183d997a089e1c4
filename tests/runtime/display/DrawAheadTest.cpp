// What a screen about to be shown needs (its cached bitmap, the textures and
// scaled copies drawn from it) is made in the frames before it shows: the
// frame that shows it makes nothing, and draws the pixels it would have
// drawn making them itself. With both renderers: the software one draws
// pictures through scaled copies, GL does not.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/RasterCache.h"

using namespace rt;

namespace {

// A cached background of one picture, drawn at a scale its raster is not made at.
std::shared_ptr<DisplayObjectContainer> background() {
    auto source = PictureLibrary::instance().load(std::string(std::getenv("TANDREL_SOURCE_DIR")) + "/tests/fixtures/clips/sky.svg");
    auto bg = std::make_shared<DisplayObjectContainer>();
    auto picture = std::make_shared<Picture>(source);
    picture->setScale(1.37);
    bg->addChild(picture);
    bg->setPosition(7, 5);
    bg->setCacheAsBitmap(true);
    return bg;
}

} // namespace

class DrawAhead : public ::testing::TestWithParam<SdlDisplay::RendererChoice> {};

TEST_P(DrawAhead, TheFrameThatShowsAHiddenScreenMakesNothing) {
    HeadlessBackend backend(400, 300);
    backend.setRendererChoice(GetParam());
    PictureLibrary::instance().clear();
    RasterCache::instance().clear();
    auto view = std::make_shared<DisplayObjectContainer>();
    view->setVisible(false); // not shown yet
    auto holder = std::make_shared<DisplayObjectContainer>();
    view->addChild(holder);
    auto bg = background();
    holder->addChild(bg);
    // And a picture drawn by itself, over it.
    auto sun = std::make_shared<Picture>(std::static_pointer_cast<Picture>(bg->getChildAt(0))->source());
    sun->setScale(0.61);
    sun->setPosition(40, 30);
    holder->addChild(sun);
    backend.stage().addChild(view);
    if (!backend.drawFrame()) GTEST_SKIP() << "no offscreen renderer";
    EXPECT_FALSE(bg->holdsCachedBitmap()) << "hidden: no frame draws it";

    backend.stage().drawAhead(holder);
    // The copies it is drawn from, then the bitmap, then the bitmap's own copy: a frame each at most.
    for (int f = 0; f < 4 && backend.stage().drawnAheadCount() > 0; ++f) backend.drawFrame();
    EXPECT_EQ(backend.stage().drawnAheadCount(), 0u) << "made, and forgotten";
    ASSERT_TRUE(bg->holdsCachedBitmap());
    const size_t rasters = RasterCache::instance().bytes(), textures = backend.renderer()->textureBytes();

    view->setVisible(true);
    backend.drawFrame();
    EXPECT_EQ(bg->bitmapCacheBuilds(), 1u);
    EXPECT_EQ(RasterCache::instance().bytes(), rasters);
    EXPECT_EQ(backend.renderer()->textureBytes(), textures) << "no texture or copy made by the frame that shows it";
    auto ahead = backend.capture();
    ASSERT_TRUE(ahead);
    // The same screen made by the frame that shows it.
    bg->setCacheAsBitmap(false);
    bg->setCacheAsBitmap(true);
    auto inFrame = backend.capture();
    ASSERT_TRUE(inFrame);
    EXPECT_EQ(bg->bitmapCacheBuilds(), 1u) << "a fresh cache";
    ASSERT_EQ(ahead->byteSize(), inFrame->byteSize());
    EXPECT_EQ(std::memcmp(ahead->data(), inFrame->data(), ahead->byteSize()), 0) << "the same pixels";
}

TEST_P(DrawAhead, AScreenNotOnTheStageYetAndOneThatNeverComes) {
    HeadlessBackend backend(400, 300);
    backend.setRendererChoice(GetParam());
    PictureLibrary::instance().clear();
    RasterCache::instance().clear();
    if (!backend.drawFrame()) GTEST_SKIP() << "no offscreen renderer";
    auto holder = std::make_shared<DisplayObjectContainer>();
    holder->setPosition(30, 20);
    auto coming = background(), never = background();
    // Where they will hang: in holder.
    backend.stage().drawAhead(coming, holder->globalMatrix());
    backend.stage().drawAhead(never, holder->globalMatrix());
    for (int f = 0; f < 6; ++f) backend.drawFrame();
    ASSERT_TRUE(coming->holdsCachedBitmap());
    ASSERT_TRUE(never->holdsCachedBitmap());
    EXPECT_EQ(backend.stage().drawnAheadCount(), 2u) << "kept until they come on the stage";

    const size_t textures = backend.renderer()->textureBytes();
    holder->addChild(coming);
    backend.stage().addChild(holder);
    backend.drawFrame();
    EXPECT_EQ(coming->bitmapCacheBuilds(), 1u) << "made where it now hangs";
    EXPECT_LE(backend.renderer()->textureBytes(), textures);
    EXPECT_EQ(backend.stage().drawnAheadCount(), 1u);

    // A screen that never came lets its bitmap go.
    for (std::uint64_t f = 0; f <= Stage::AHEAD_FRAMES && backend.stage().drawnAheadCount() > 0; ++f) backend.drawFrame();
    EXPECT_EQ(backend.stage().drawnAheadCount(), 0u);
    EXPECT_FALSE(never->holdsCachedBitmap());
    EXPECT_TRUE(coming->holdsCachedBitmap());
}

INSTANTIATE_TEST_SUITE_P(Renderers, DrawAhead,
                         ::testing::Values(SdlDisplay::RendererChoice::SOFTWARE, SdlDisplay::RendererChoice::GL),
                         [](const auto& info) {
                             return info.param == SdlDisplay::RendererChoice::GL ? std::string("Gl") : std::string("Software");
                         });
