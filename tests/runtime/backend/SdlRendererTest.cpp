#include <gtest/gtest.h>
#include <cstdlib>
#include <memory>
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Raster.h"

using namespace rt;

namespace {

// Every row its own colour, alpha falling down the picture.
std::uint8_t red(int y) { return static_cast<std::uint8_t>(y * 7); }
std::uint8_t green(int y) { return static_cast<std::uint8_t>(255 - y); }
std::uint8_t alpha(int y) { return static_cast<std::uint8_t>(y % 3 == 0 ? 255 : 255 - y / 2); }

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
