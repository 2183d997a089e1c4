#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Raster.h"
#include "runtime/display/RasterPicture.h"

using namespace rt;

namespace {

// Every row its own colour, alpha falling down the picture.
std::uint8_t red(int y) { return static_cast<std::uint8_t>(y * 7); }
std::uint8_t green(int y) { return static_cast<std::uint8_t>(255 - y); }
std::uint8_t alpha(int y) { return static_cast<std::uint8_t>(y % 3 == 0 ? 255 : 255 - y / 2); }

// A 4 x 1 raster of one straight-alpha colour per pixel.
std::shared_ptr<Raster> strip(const std::vector<std::array<std::uint8_t, 4>>& colours) {
    auto r = std::make_shared<Raster>(static_cast<int>(colours.size()), 1);
    for (size_t i = 0; i < colours.size(); ++i)
        for (int k = 0; k < 4; ++k) r->pixel(static_cast<int>(i), 0)[k] = colours[i][k];
    return r;
}

// Puts LIBGL_ALWAYS_SOFTWARE back as it was when the test leaves, even by a
// failed assertion, so later tests see the machine's own setting.
class SoftwareGlSetting {
public:
    SoftwareGlSetting() {
        const char* value = std::getenv(NAME);
        m_was = value ? std::optional<std::string>(value) : std::nullopt;
    }
    ~SoftwareGlSetting() {
        if (m_was) setenv(NAME, m_was->c_str(), 1);
        else unsetenv(NAME);
    }
    SoftwareGlSetting(const SoftwareGlSetting&) = delete;
    SoftwareGlSetting& operator=(const SoftwareGlSetting&) = delete;

private:
    static constexpr const char* NAME = "LIBGL_ALWAYS_SOFTWARE";
    std::optional<std::string> m_was;
};

} // namespace

// A raster uploads a band of rows at a time: each row lands where it
// belongs, premultiplied once, in the last short band as in the first.
TEST(SdlRenderer, ARasterTallerThanOneUploadBandIsDrawnRowForRow) {
    const int width = 1024;
    const int bandRows = static_cast<int>(SdlRenderer::UPLOAD_BAND_BYTES / (width * 4));
    const int height = 2 * bandRows + bandRows / 3; // two whole bands and a short one
    ASSERT_LT(height, 512) << "the alpha ramp needs a short picture";
    SdlDisplay display(width, height, "renderer", false);
    if (!display.ok()) GTEST_SKIP() << "no SDL renderer here: " << display.error();
    SdlRenderer& renderer = display.renderer();
    renderer.setSmoothing(false);

    auto raster = std::make_shared<Raster>(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = raster->pixel(x, y);
            p[0] = red(y), p[1] = green(y), p[2] = static_cast<std::uint8_t>(x), p[3] = alpha(y);
        }
    renderer.begin(width, height, Color::rgb(0x000000));
    renderer.drawRaster(raster, Matrix{}, 1.0);
    auto frame = renderer.readPixels();
    renderer.end();
    ASSERT_TRUE(frame);

    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x : {0, width / 2, width - 1}) {
            const std::uint8_t* p = frame->pixel(x, y);
            const unsigned a = alpha(y);
            const int want[3] = {static_cast<int>((red(y) * a + 127) / 255), static_cast<int>((green(y) * a + 127) / 255),
                                 static_cast<int>(((x & 0xFF) * a + 127) / 255)};
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - want[c]) > 2 && ++wrong <= 5)
                    ADD_FAILURE() << "row " << y << " column " << x << " channel " << c << ": " << int(p[c])
                                  << " drawn, " << want[c] << " expected";
        }
    EXPECT_EQ(wrong, 0);
}

// Pictures go up premultiplied: over a white stage, each pixel shows its
// colour by its alpha, opaque ones exactly, clear ones not at all; a wholly
// opaque picture (a background) shows exactly its own colours.
TEST(SdlRenderer, StraightAlphaPicturesBlendByTheirAlphaOverTheStage) {
    struct Case {
        std::string name;
        std::vector<std::array<std::uint8_t, 4>> colours;
        std::vector<std::array<int, 3>> seen;
    };
    const std::vector<Case> cases = {
        {"mixed", {{200, 100, 0, 255}, {200, 100, 50, 128}, {255, 0, 0, 0}, {90, 60, 30, 51}},
         {{200, 100, 0}, {227, 177, 152}, {255, 255, 255}, {222, 216, 210}}},
        {"opaque", {{1, 2, 3, 255}, {250, 128, 7, 255}, {0, 0, 0, 255}, {255, 255, 255, 255}},
         {{1, 2, 3}, {250, 128, 7}, {0, 0, 0}, {255, 255, 255}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessBackend backend(4, 1);
        backend.stage().setBackground(Color::rgb(0xFFFFFF));
        backend.stage().addChild(std::make_shared<Picture>(std::make_shared<RasterPicture>("strip", strip(c.colours))));
        auto frame = backend.capture();
        if (!frame) GTEST_SKIP() << "no offscreen renderer on this machine";
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 3; ++k)
                EXPECT_NEAR(frame->pixel(x, 0)[k], c.seen[static_cast<size_t>(x)][static_cast<size_t>(k)], 1)
                    << "pixel " << x << " channel " << k;
    }
}

// Every size of window or offscreen picture a drag-resize passes through
// draws and reads back at exactly that size, and the render targets behind
// them come in a few sizes only: the GL driver may keep one texture alive for
// every target size ever made, so a target per exact size grows without bound.
TEST(SdlRenderer, TargetsOfManySizesDrawExactlyFromAFewTargetSizes) {
    SdlDisplay display(64, 64, "renderer", false);
    if (!display.ok()) GTEST_SKIP() << "no SDL renderer here: " << display.error();
    SdlRenderer& renderer = display.renderer();
    renderer.setSmoothing(false);
    const Color red = Color::rgb(0xFF0000), blue = Color::rgb(0x0000FF);

    // A drag from small to large and back, as a window manager reports it.
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 60; ++i) sizes.push_back({300 + i * 23, 200 + i * 14});
    for (int i = 59; i >= 0; i -= 3) sizes.push_back({301 + i * 23, 203 + i * 14});

    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ASSERT_TRUE(renderer.useOffscreenTarget(w, h));
        renderer.begin(w, h, blue);
        // A snapshot of a quarter of the window, nested inside the frame.
        const int sw = w / 4 + 1, sh = h / 4 + 1;
        ASSERT_TRUE(renderer.beginOffscreen(sw, sh));
        renderer.fillRect({sw - 1.0, sh - 1.0, 1, 1}, Matrix{}, red, 1.0);
        auto snapshot = renderer.endOffscreen();
        renderer.fillRect({w - 1.0, h - 1.0, 1, 1}, Matrix{}, red, 1.0);
        auto frame = renderer.readPixels();
        renderer.end();

        ASSERT_TRUE(snapshot);
        ASSERT_EQ(snapshot->width(), sw);
        ASSERT_EQ(snapshot->height(), sh);
        EXPECT_EQ(snapshot->pixel(sw - 1, sh - 1)[0], 255) << "the snapshot's last pixel";
        EXPECT_EQ(snapshot->pixel(0, 0)[3], 0) << "a snapshot starts clear";
        ASSERT_TRUE(frame);
        ASSERT_EQ(frame->width(), w);
        ASSERT_EQ(frame->height(), h);
        EXPECT_EQ(frame->pixel(w - 1, h - 1)[0], 255) << "the frame's last pixel";
        EXPECT_EQ(frame->pixel(0, 0)[2], 255) << "the frame's background";
    }
    EXPECT_LE(renderer.targetSizesMade(), 24u) << "for " << sizes.size() << " window sizes";
}

// The machine picks the renderer only when asked to: GL where a card draws
// it, the software renderer where GL would be rasterised on the CPU anyway;
// a choice named on the command line stands whatever the machine.
TEST(SdlRenderer, TheAutomaticChoiceIsSoftwareWhereGlWouldBeAndANamedChoiceStands) {
    using Choice = SdlDisplay::RendererChoice;
    const SoftwareGlSetting restored;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    EXPECT_TRUE(SdlDisplay::glIsSoftware());
    EXPECT_EQ(SdlDisplay::resolve(Choice::AUTOMATIC), Choice::SOFTWARE);
    EXPECT_EQ(SdlDisplay::resolve(Choice::GL), Choice::GL);
    EXPECT_EQ(SdlDisplay::resolve(Choice::SOFTWARE), Choice::SOFTWARE);
    setenv("LIBGL_ALWAYS_SOFTWARE", "0", 1);
    EXPECT_EQ(SdlDisplay::resolve(Choice::AUTOMATIC), SdlDisplay::glIsSoftware() ? Choice::SOFTWARE : Choice::GL)
        << "0 asks for no software GL: the devices decide";
}

// GL rasterised on the CPU waits for each frame before drawing the next,
// so the driver never queues frames the window does not pace; the software
// renderer draws in place and has no queue. Paced frames are drawn as before.
TEST(SdlRenderer, GlOnASoftwareRasteriserDrawsOneFrameAtATime) {
    const SoftwareGlSetting restored;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    {
        SdlDisplay software(8, 4, "software", false, false, SdlDisplay::RendererChoice::SOFTWARE);
        if (software.ok()) {
            EXPECT_FALSE(software.renderer().paced());
        }
        SdlDisplay gl(8, 4, "gl", false, false, SdlDisplay::RendererChoice::GL);
        if (gl.ok() && !gl.renderer().software()) {
            SdlRenderer& renderer = gl.renderer();
            EXPECT_TRUE(renderer.paced());
            ASSERT_TRUE(renderer.useOffscreenTarget(8, 4));
            for (const Color c : {Color::rgb(0xFF0000), Color::rgb(0x00FF00)}) {
                renderer.begin(8, 4, c);
                renderer.end();
                renderer.present();
            }
            const auto frame = renderer.readPixels();
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->pixel(7, 3)[1], 255);
            EXPECT_EQ(frame->pixel(7, 3)[0], 0);
        }
    }
}

// The software renderer draws what GL draws: straight-alpha pictures blend
// by their alpha, faded ones by both, a picture placed between pixels lands
// on the nearer one, and a transparent offscreen target reads back the
// straight colours drawn into it.
TEST(SdlRenderer, TheSoftwareRendererBlendsPlacesAndReadsBackAsGlDoes) {
    SdlDisplay display(8, 4, "software", false, false, SdlDisplay::RendererChoice::SOFTWARE);
    if (!display.ok()) GTEST_SKIP() << "no SDL renderer here: " << display.error();
    SdlRenderer& renderer = display.renderer();
    ASSERT_TRUE(renderer.software());
    ASSERT_TRUE(renderer.useOffscreenTarget(8, 4));
    const auto colours = strip({{255, 0, 0, 255}, {0, 0, 255, 128}, {0, 255, 0, 0}, {10, 20, 30, 255}});
    renderer.begin(8, 4, Color::rgb(0xFFFFFF));
    renderer.drawRaster(colours, Matrix::translation(0.4, 0), 1.0);
    renderer.drawRaster(colours, Matrix::translation(3.6, 1), 0.5);
    auto frame = renderer.readPixels();
    renderer.end();
    ASSERT_TRUE(frame);
    auto seen = [&](int x, int y) {
        const std::uint8_t* p = frame->pixel(x, y);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        for (int k = 0; k < 3; ++k)
            if (std::abs(a[k] - b[k]) > 2) return false;
        return true;
    };
    EXPECT_TRUE(near(seen(0, 0), {255, 0, 0}));
    EXPECT_TRUE(near(seen(1, 0), {127, 127, 255})) << "half blue over white";
    EXPECT_TRUE(near(seen(2, 0), {255, 255, 255})) << "a clear pixel shows nothing";
    EXPECT_TRUE(near(seen(3, 0), {10, 20, 30}));
    EXPECT_TRUE(near(seen(4, 1), {255, 127, 127})) << "faded red, placed on the nearer pixel";
    EXPECT_TRUE(near(seen(7, 1), {132, 137, 142}));

    ASSERT_TRUE(renderer.beginOffscreen(4, 1));
    renderer.drawRaster(colours, Matrix{}, 1.0);
    const auto offscreen = renderer.endOffscreen();
    ASSERT_TRUE(offscreen);
    const std::uint8_t* half = offscreen->pixel(1, 0);
    EXPECT_NEAR(half[2], 255, 2);
    EXPECT_NEAR(half[3], 128, 2);
    EXPECT_EQ(offscreen->pixel(2, 0)[3], 0);
}

// The software renderer's turned and flipped pictures: a mirrored one shows
// its pixels exactly mirrored, a turned (and a faded) one agrees with GL but
// for edge pixels, and each drawn by four clipped quarters equals itself
// drawn whole, pixel for pixel, as drawing by regions needs.
TEST(SdlRenderer, TurnedAndFlippedPicturesDrawnInClippedPartsEqualThemDrawnWhole) {
    const int side = 64;
    SdlDisplay software(side, side, "software", false, false, SdlDisplay::RendererChoice::SOFTWARE);
    SdlDisplay gl(side, side, "gl", false, false, SdlDisplay::RendererChoice::GL);
    if (!software.ok()) GTEST_SKIP() << "no SDL renderer here: " << software.error();
    ASSERT_TRUE(software.renderer().software());
    auto picture = std::make_shared<Raster>(30, 20);
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 0; x < picture->width(); ++x) {
            std::uint8_t* p = picture->pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 8), p[1] = red(y), p[2] = green(y), p[3] = x < 3 ? 128 : 255;
        }
    const auto draw = [&](SdlRenderer& renderer, const Matrix& m, double alpha, bool inQuarters) {
        EXPECT_TRUE(renderer.useOffscreenTarget(side, side));
        renderer.setSmoothing(false);
        renderer.begin(side, side, Color::rgb(0xFFFFFF));
        if (!inQuarters) {
            renderer.drawRaster(picture, m, alpha);
        } else {
            for (const Bounds& quarter : {Bounds{0, 0, 29, 37}, Bounds{29, 0, 35, 37}, Bounds{0, 37, 29, 27}, Bounds{29, 37, 35, 27}}) {
                renderer.setClip(quarter);
                renderer.drawRaster(picture, m, alpha);
            }
            renderer.setClip(std::nullopt);
        }
        auto frame = renderer.readPixels();
        renderer.end();
        return frame;
    };
    struct Case {
        std::string name;
        Matrix toScreen;
        double alpha;
    };
    const Matrix mirrored{-1, 0, 0, 1, 50, 20};
    const std::vector<Case> cases = {
        {"mirrored", mirrored, 1.0},
        {"turned", Matrix::translation(31.3, 12.6) * Matrix::rotationDegrees(33), 1.0},
        {"turned, mirrored and faded", Matrix::translation(40.2, 30.7) * Matrix::rotationDegrees(-70) * Matrix::scaling(-1, 1), 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto whole = draw(software.renderer(), c.toScreen, c.alpha, false);
        const auto quarters = draw(software.renderer(), c.toScreen, c.alpha, true);
        ASSERT_TRUE(whole && quarters);
        size_t differing = 0;
        for (size_t i = 0; i < whole->byteSize(); ++i) differing += whole->data()[i] != quarters->data()[i];
        EXPECT_EQ(differing, 0u) << "bytes differing between the whole draw and the quarters";
        if (gl.ok()) {
            const auto byGl = draw(gl.renderer(), c.toScreen, c.alpha, false);
            ASSERT_TRUE(byGl);
            size_t apart = 0, covered = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    int most = 0;
                    for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(whole->pixel(x, y)[k] - byGl->pixel(x, y)[k]));
                    apart += most > 8;
                    covered += byGl->pixel(x, y)[1] != 255 || byGl->pixel(x, y)[2] != 255;
                }
            EXPECT_GT(covered, 400u);
            EXPECT_LE(apart, covered / 10) << "pixels unlike GL's: more than its edges";
        }
    }
    const auto flipped = draw(software.renderer(), mirrored, 1.0, false);
    ASSERT_TRUE(flipped);
    for (int y = 0; y < picture->height(); ++y)
        for (int x = 3; x < picture->width(); ++x)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(flipped->pixel(49 - x, 20 + y)[k], picture->pixel(x, y)[k]) << x << "," << y << " channel " << k;
}

// A picture shown at two sizes at once, one of them flipping by a pixel as
// it moves (a dragged puzzle piece), is scaled once for each size, not again
// every frame; and every copy draws the picture at its own size.
TEST(SdlRenderer, APictureShownAtSeveralSizesIsScaledOnceForEach) {
    SdlDisplay display(64, 64, "software", false, false, SdlDisplay::RendererChoice::SOFTWARE);
    if (!display.ok()) GTEST_SKIP() << "no SDL renderer here: " << display.error();
    SdlRenderer& renderer = display.renderer();
    ASSERT_TRUE(renderer.useOffscreenTarget(64, 64));
    auto picture = std::make_shared<Raster>(20, 10);
    for (size_t i = 0; i < picture->byteSize(); ++i) picture->data()[i] = 255;
    const size_t before = renderer.scaledCopiesMade();
    for (int frame = 0; frame < 12; ++frame) {
        renderer.begin(64, 64, Color::rgb(0x000000));
        // 10.5 wide from x 1.25 or 1.75: its edges rounded, 11 or 10 pixels.
        renderer.drawRaster(picture, Matrix{0.525, 0, 0, 0.5, frame % 2 ? 1.75 : 1.25, 30}, 1.0);
        renderer.drawRaster(picture, Matrix::scaling(2, 2), 1.0);
        const auto seen = renderer.readPixels();
        renderer.end();
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->pixel(39, 19)[0], 255);
        EXPECT_EQ(seen->pixel(40, 19)[0], 0);
        // From pixel 1 or 2 to pixel 11: 11 or 10 wide.
        EXPECT_EQ(seen->pixel(1, 32)[0], frame % 2 ? 0 : 255);
        EXPECT_EQ(seen->pixel(11, 32)[0], 255);
        EXPECT_EQ(seen->pixel(12, 32)[0], 0);
    }
    EXPECT_EQ(renderer.scaledCopiesMade() - before, 3u);
}

// The software renderer's textures are copies in memory: a picture that
// stays the same for a while is held once, by its texture (a scaled copy
// when its picture can make it again). It draws the same, its texture stays
// while the raster does (idle or not) and goes with it, and a new size makes
// its pixels again, once: a raster needed again is held from then on.
TEST(SdlRenderer, ASteadyPictureTheSoftwareRendererDrawsIsHeldOnceByItsTexture) {
    SdlDisplay display(32, 16, "software", false, false, SdlDisplay::RendererChoice::SOFTWARE);
    if (!display.ok()) GTEST_SKIP() << "no SDL renderer here: " << display.error();
    SdlRenderer& renderer = display.renderer();
    ASSERT_TRUE(renderer.useOffscreenTarget(32, 16));
    const auto paint = [](std::uint8_t* p) {
        for (int i = 0; i < 16 * 8; ++i) {
            p[i * 4] = static_cast<std::uint8_t>(i * 2), p[i * 4 + 1] = 90, p[i * 4 + 2] = 200;
            p[i * 4 + 3] = static_cast<std::uint8_t>(i % 2 ? 255 : 120);
        }
    };
    int remade = 0;
    auto picture = std::make_shared<Raster>(16, 8);
    paint(picture->data());
    picture->setRemake([&](std::uint8_t* p) { return ++remade, paint(p), true; });
    auto fixed = std::make_shared<Raster>(16, 8); // no way to make it again
    paint(fixed->data());
    const Matrix scaled = Matrix::scaling(0.75, 0.75); // drawn 12 x 6, through a scaled copy
    const auto frame = [&](bool drawPicture, const Matrix& m) {
        renderer.begin(32, 16, Color::rgb(0xFFFFFF));
        if (drawPicture) renderer.drawRaster(picture, m, 1.0);
        renderer.drawRaster(fixed, Matrix::translation(16, 8), 1.0);
        auto pixels = renderer.readPixels();
        renderer.end();
        return pixels;
    };
    const auto first = frame(true, scaled);
    ASSERT_TRUE(first);
    for (long long i = 0; i < SdlRenderer::PARK_AFTER_FRAMES; ++i) frame(true, scaled);
    EXPECT_TRUE(picture->parked());
    EXPECT_TRUE(fixed->parked()) << "at its own size, its texture holds the very pixels";
    const size_t copyBytes = 12 * 6 * 4;
    EXPECT_EQ(renderer.textureBytesBesideRasters(), renderer.textureBytes() - copyBytes)
        << "a cached picture's copy is counted once, by its raster; the other is counted as a texture";
    EXPECT_EQ(fixed->pixel(3, 0)[0], 6) << "copied back from its texture";
    EXPECT_FALSE(fixed->parked());

    for (long long i = 0; i <= SdlRenderer::IDLE_FRAMES; ++i) frame(false, scaled);
    EXPECT_EQ(renderer.textureBytes() - renderer.textureBytesBesideRasters(), copyBytes) << "idle, it is still the raster's pixels";
    const auto again = frame(true, scaled);
    ASSERT_TRUE(again);
    EXPECT_EQ(remade, 0) << "drawn from its texture";
    EXPECT_EQ(0, std::memcmp(first->data(), again->data(), first->byteSize()));

    frame(true, Matrix::scaling(0.5, 0.5));
    EXPECT_EQ(remade, 1) << "a new size is made from its pixels, made again";
    EXPECT_FALSE(picture->parked());
    EXPECT_EQ(picture->pixel(3, 0)[0], 6);

    for (long long i = 0; i <= SdlRenderer::PARK_AFTER_FRAMES; ++i) frame(true, Matrix{});
    EXPECT_FALSE(picture->parked()) << "needed again once, it stays held: it is not made again every frame";
    ASSERT_TRUE(fixed->readWhileParked());
    EXPECT_FALSE(fixed->parked());

    for (long long i = 0; i <= SdlRenderer::PARK_AFTER_FRAMES; ++i) frame(false, scaled);
    picture = std::make_shared<Raster>(16, 8);
    paint(picture->data());
    for (long long i = 0; i <= SdlRenderer::PARK_AFTER_FRAMES; ++i) frame(true, Matrix{});
    ASSERT_TRUE(picture->parked());
    picture.reset();
    frame(false, scaled);
    EXPECT_EQ(renderer.textureBytes(), 16 * 8 * 4u) << "its texture went with it; the other one's stays";

    // A large one read back quickly (from the disk cache) goes at its first copy.
    picture = std::make_shared<Raster>(16, 8);
    paint(picture->data());
    picture->setRemake([&](std::uint8_t* p) { return ++remade, paint(p), true; }, true);
    const auto large = Matrix::scaling(1.5, 1.5); // 24 x 12 of the 32 x 16 frame
    const auto copied = frame(true, large);
    EXPECT_TRUE(picture->parked());
    const auto drawnAgain = frame(true, large);
    ASSERT_TRUE(copied && drawnAgain);
    EXPECT_EQ(remade, 1) << "drawn from its copy";
    EXPECT_EQ(0, std::memcmp(copied->data(), drawnAgain->data(), copied->byteSize()));
}
