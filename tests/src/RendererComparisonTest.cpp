#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include "HomeScreensFixture.h"
#include "component/book/Book.h"
#include "component/book/MainPage.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/ViewEnum.h"
#include "views/MainHomeView.h"
#include "views/NextPageView.h"

// The same frames drawn by GL and by SDL's software renderer. Pictures are
// rasterised at their size on the screen, so most draws are plain copies
// and agree to rounding; the software renderer places a picture at the
// nearest whole pixel and samples scaled and turned ones at the nearest
// pixel where GL blends neighbours, which moves edges by a pixel. So: the
// frames agree on average to a few levels, and the pixels far apart are
// a thin share (edges), never a wrong area.
class RendererComparisonTest : public HomeScreensFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    static constexpr double MOST_MEAN_DIFFERENCE = 2.0; // levels of 255, over every channel
    static constexpr double MOST_SHARE_FAR_APART = 0.005; // pixels with a channel more than 64 levels apart

    void compare(const std::string& screen) {
        using Choice = rt::SdlDisplay::RendererChoice;
        backend->setRendererChoice(Choice::GL);
        const auto gl = backend->capture();
        backend->setRendererChoice(Choice::SOFTWARE);
        const auto software = backend->capture();
        backend->setRendererChoice(Choice::GL);
        if (!gl || !software) GTEST_SKIP() << "no offscreen renderer on this machine";
        ASSERT_EQ(gl->width(), software->width());
        ASSERT_EQ(gl->height(), software->height());
        double sum = 0;
        size_t farApart = 0;
        const size_t pixels = gl->byteSize() / 4;
        for (size_t i = 0; i < gl->byteSize(); i += 4) {
            int most = 0;
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(gl->data()[i + c] - software->data()[i + c]);
                sum += d;
                most = std::max(most, d);
            }
            if (most > 64) ++farApart;
        }
        const double mean = sum / (static_cast<double>(pixels) * 3);
        const double share = static_cast<double>(farApart) / static_cast<double>(pixels);
        EXPECT_LE(mean, MOST_MEAN_DIFFERENCE) << screen;
        EXPECT_LE(share, MOST_SHARE_FAR_APART) << screen;
        std::printf("%s at %dx%d: mean difference %.3f, share far apart %.5f\n", screen.c_str(), gl->width(),
                    gl->height(), mean, share);
    }
};

TEST_P(RendererComparisonTest, TheCoverAPopupAPageAndATurnLookTheSameInBothRenderers) {
    const auto [width, height] = GetParam();
    startApp(width, height);
    backend->advanceMs(1500);
    compare("the cover");
    auto& cover = *ViewController::instance().mainHomeView();
    tapOn(*cover.mainPage()->btnSettings());
    backend->advanceMs(250);
    compare("the settings popup opening");
    backend->advanceMs(500);
    compare("the settings popup");

    PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
    ViewController::instance().setView(ViewEnum::PAGE);
    backend->advanceMs(2500);
    compare("the first page");
    ViewController::instance().nextPageView()->next();
    backend->advanceMs(300);
    compare("a page turn");
    backend->advanceMs(2500);
    compare("the second page");
}

INSTANTIATE_TEST_SUITE_P(TwoSizes, RendererComparisonTest,
                         ::testing::Values(std::pair{1024, 768}, std::pair{2560, 1600}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });
