/*
 * Renders whole frames offscreen and checks chosen pixels, then feeds the picture code damaged,
 * oversized and extremely scaled input. Each test fills the backend's stage and captures it, which
 * runs pictures, transforms, alpha and text through the real drawing path. Pixel checks apply only
 * where a renderer exists; the checks on logging and decoding run either way. Bad input is
 * expected to draw nothing or be refused, never to stop the program.
 */
#include <gtest/gtest.h>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/core/Log.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/TextField.h"

using namespace rt;

namespace {
struct Rgb {
    int r, g, b;
};
Rgb at(const Raster& r, int x, int y) {
    const auto* p = r.pixel(x, y);
    return {p[0], p[1], p[2]};
}
// The tolerance absorbs rounding in blending. Each failure names its pixel, because one test
// checks many of them.
void expectColor(const Raster& r, int x, int y, Rgb want, int tolerance = 3) {
    Rgb got = at(r, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << "at " << x << "," << y;
}
} // namespace

TEST(HeadlessFrame, DrawsRectanglesPicturesAlphaAndTextAtKnownPixels) {
    HeadlessBackend backend(320, 200);
    Stage& stage = backend.stage();
    stage.setBackground(Color::rgb(0xFFFFFF));
    auto red = std::make_shared<FilledRect>(100, 100, Color::rgb(0xFF0000));
    red->setPosition(10, 10);
    stage.addChild(red);
    auto veil = std::make_shared<FilledRect>(50, 50, Color::rgb(0x0000FF));
    veil->setPosition(20, 20);
    veil->setAlpha(0.5);
    stage.addChild(veil);
    std::string doc = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><rect width='40' height='40' fill='#00ff00'/></svg>";
    auto square = std::make_shared<Picture>(PictureLibrary::instance().fromBytes("sq", {doc.begin(), doc.end()}));
    // Turning about the middle keeps the centre at (200, 100). The scaled side is 80, so a corner
    // points up about 56.6 px. The point 50 above the centre is inside, while (38, -38) from it is
    // outside, although an unturned square would cover it.
    square->setPivot(20, 20);
    square->setPosition(200, 100);
    square->setScale(2);
    square->setRotation(45);
    stage.addChild(square);
    auto text = std::make_shared<TextField>("Hello", 30, Color::rgb(0x000000), true);
    text->setPosition(120, 150);
    stage.addChild(text);

    auto frame = backend.capture();
    if (!frame) GTEST_SKIP() << "no offscreen renderer on this machine";
    expectColor(*frame, 5, 5, {255, 255, 255});
    expectColor(*frame, 100, 100, {255, 0, 0});
    expectColor(*frame, 40, 40, {128, 0, 127}, 4);        // half blue over red
    expectColor(*frame, 200, 100, {0, 255, 0});           // centre of the turned square
    expectColor(*frame, 200, 100 - 50, {0, 255, 0});      // its corner points up now
    expectColor(*frame, 200 + 38, 100 - 38, {255, 255, 255}); // beyond its edge
    // Glyph shapes depend on the font, so dark pixels are counted in an 80 by 40 area instead of
    // comparing exact positions.
    int dark = 0;
    for (int y = 150; y < 190; ++y)
        for (int x = 120; x < 200; ++x) dark += at(*frame, x, y).r < 80;
    EXPECT_GT(dark, 100) << "the text was not drawn";
}

TEST(HeadlessFrame, MissingAndDamagedPicturesDrawNothingAndAreLoggedOnce) {
    Log::instance().clear();
    HeadlessBackend backend(64, 64);
    // Three rounds with the same bad sources show that repeated failures do not repeat the log
    // line for the missing file.
    for (int i = 0; i < 3; ++i) {
        backend.stage().addChild(Picture::fromFile("/nonexistent/picture.svg"));
        std::string junk = "<svg this is not";
        backend.stage().addChild(std::make_shared<Picture>(PictureLibrary::instance().fromBytes("junk.svg", {junk.begin(), junk.end()})));
    }
    auto frame = backend.capture();
    // Goes on without a renderer, since the checks below do not depend on a captured frame.
    if (frame) expectColor(*frame, 32, 32, {255, 255, 255});
    int mentions = 0;
    for (const auto& line : Log::instance().lines()) mentions += line.find("/nonexistent/picture.svg") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(Log::instance().contains("junk.svg"));
    EXPECT_FALSE(PngCodec::decode({0x89, 'P', 'N', 'G', 1, 2, 3}).has_value());
    // Oversized pictures are refused before their pixels are allocated.
    EXPECT_TRUE(PngCodec::decode(PngCodec::encode(Raster(PngCodec::MAX_SIDE, 1))).has_value());
    // Encoding accepts the larger raster; the limit applies when decoding, and MAX_SIDE itself is
    // still allowed.
    EXPECT_FALSE(PngCodec::decode(PngCodec::encode(Raster(PngCodec::MAX_SIDE + 1, 1))).has_value());
}

TEST(HeadlessFrame, HugeAndTinyPicturesDrawAndHitTestWithoutOverflow) {
    // A damaged picture or clip may ask for sizes no raster can have.
    HeadlessBackend backend(64, 64);
    Stage& stage = backend.stage();
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    auto wide = PictureLibrary::instance().fromBytes(
        "wide.svg", bytes("<svg xmlns='http://www.w3.org/2000/svg' width='1e12' height='10'><rect width='1e12' "
                          "height='10'/></svg>"));
    Raster dot(4, 4);
    // Each pixel takes four bytes with alpha last, so this makes all 16 pixels opaque and leaves
    // their colours alone.
    for (int i = 0; i < 16; ++i) dot.data()[i * 4 + 3] = 255;
    auto png = PictureLibrary::instance().fromBytes("dot.png", PngCodec::encode(dot));
    struct Case {
        PictureSourcePtr source;
        double scaleX, scaleY;
    };
    // The cases go to both extremes: 4 px scaled to 4e12, 4 px shrunk to 4e-9, and a 1e12 wide
    // picture brought down to 1000 while its height grows to 1e13.
    for (const Case& c : {Case{wide, 1, 1}, Case{png, 1e12, 1e12}, Case{png, 1e-9, 1}, Case{wide, 1e-9, 1e12}}) {
        auto picture = std::make_shared<Picture>(c.source);
        picture->setPosition(10, 10);
        picture->setScaleX(c.scaleX);
        picture->setScaleY(c.scaleY);
        stage.addChild(picture);
        // The results are ignored: what matters is that hit testing returns for such sizes, at
        // points on and off the picture.
        for (Point p : {Point{0, 0}, Point{12, 12}, Point{63, 63}}) stage.objectAt(p.x, p.y);
        // Sends the same source through the bitmap cache as well, where the raster size has to be
        // derived from the content's huge or tiny bounds.
        auto cached = std::make_shared<DisplayObjectContainer>();
        cached->addChild(std::make_shared<Picture>(c.source))->setScaleX(c.scaleX);
        cached->setCacheAsBitmap(true);
        stage.addChild(cached);
        backend.capture();
        // Empties the stage so that each case is drawn on its own.
        stage.removeChildren();
    }
}
