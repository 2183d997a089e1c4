/*
 * Renders a text field at many scales and checks that work and resources stay bounded. A recording
 * renderer shows which rasters were handed over, and the process's open file count shows how many
 * fonts are held. Both tests skip when the text has no width.
 */
#include <gtest/gtest.h>
#include <filesystem>
#include <vector>
#include "runtime/display/Renderer.h"
#include "runtime/display/TextField.h"

using namespace rt;

namespace {

// Notes which rasters are drawn; draws nothing.
class RecordingRenderer : public Renderer {
public:
    void begin(int, int, Color) override {}
    void drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix&, double) override {
        drawn.push_back(raster);
    }
    void fillRect(const Bounds&, const Matrix&, Color, double) override {}
    void end() override {}
    std::optional<Raster> readPixels() override { return std::nullopt; }
    size_t textureBytes() const override { return 0; }
    // Holding the pointers keeps each raster alive until the ids are compared.
    std::vector<std::shared_ptr<const Raster>> drawn;
};

// The iterator's own descriptor is counted too, but equally in each call, so differences are
// unaffected.
size_t openFiles() {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

} // namespace

TEST(TextField, ScaledTextIsRasterisedOnlyWhenItsPixelSizeChanges) {
    TextField text("Hello", 20, Color::rgb(0));
    if (text.textWidth() <= 0) GTEST_SKIP() << "no font here";
    RecordingRenderer renderer;
    // At 20 px, a scale of 1.02 gives 20.4, which still rounds to 20, while 1.5 gives 30.
    for (double s : {1.0, 1.005, 1.01, 1.02, 1.5}) text.render(renderer, Matrix::scaling(s, s), 1);
    ASSERT_EQ(renderer.drawn.size(), 5u);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(renderer.drawn[i]->id(), renderer.drawn[0]->id()) << "still 20 px at draw " << i;
    EXPECT_NE(renderer.drawn[4]->id(), renderer.drawn[0]->id()) << "30 px";
}

TEST(TextField, ZoomingThroughManySizesKeepsFewFontsOpen) {
    TextField text("Z", 2, Color::rgb(0));
    if (text.textWidth() <= 0) GTEST_SKIP() << "no font here";
    RecordingRenderer renderer;
    const size_t before = openFiles();
    // Goes through 100 sizes from 2 to 200 px, so keeping one file open per size would exceed the
    // limit of 40.
    for (int step = 1; step <= 100; ++step) text.render(renderer, Matrix::scaling(step, step), 1);
    EXPECT_LT(openFiles(), before + 40);
}
