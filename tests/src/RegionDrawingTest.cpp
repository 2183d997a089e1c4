#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include "HomeScreensFixture.h"
#include "component/book/Book.h"
#include "component/book/MainPage.h"
#include "component/book/Page.h"
#include "controller/PlayModeController.h"
#include "controller/ViewController.h"
#include "enum/ViewEnum.h"
#include "runtime/backend/sdl/SdlDisplay.h"
#include "views/MainHomeView.h"
#include "views/NextPageView.h"

// Frames drawn only where they changed (by the software renderer: GL draws
// every frame whole) equal, pixel for pixel, the same frames drawn whole: the app runs frame by frame drawing by regions, and at
// moments of the cover, the settings popup, a page and a turn the frame is
// drawn whole into a second target of the same renderer and compared.
using Choice = rt::SdlDisplay::RendererChoice;
class RegionDrawingTest : public HomeScreensFixture, public ::testing::WithParamInterface<std::tuple<int, int, Choice>> {
protected:
    void SetUp() override {
        HomeScreensFixture::SetUp();
        const auto [width, height, choice] = GetParam();
        startApp(width, height);
        backend->setRendererChoice(choice);
        whole = std::make_unique<rt::SdlDisplay>(64, 64, "whole", false, false, choice);
        if (!backend->renderer() || !whole->ok() || !whole->renderer().useOffscreenTarget(width, height))
            GTEST_SKIP() << "no offscreen renderer on this machine";
    }
    void TearDown() override {
        whole.reset();
        HomeScreensFixture::TearDown();
    }
    // Frame by frame, each drawn by regions; returns the least share drawn.
    // Checking what is shown, every pixel that changed must lie in the
    // rectangles the stage reports drawn: a window shows only those again.
    double run(long long frames, bool checkShown = false) {
        double least = 1;
        auto before = checkShown ? backend->renderer()->readPixels() : std::nullopt;
        for (long long i = 0; i < frames; ++i) {
            backend->advanceFrames(1);
            backend->drawFrame();
            least = std::min(least, backend->stage().lastDrawnShare());
            if (!checkShown) continue;
            auto after = backend->renderer()->readPixels();
            EXPECT_TRUE(before && after);
            if (before && after) expectChangesWithinTheDrawnRects(*before, *after);
            before = std::move(after);
        }
        return least;
    }
    void expectChangesWithinTheDrawnRects(const rt::Raster& before, const rt::Raster& after) {
        const auto& rects = backend->stage().lastDrawnRects();
        if (!rects) return; // drawn whole: shown whole
        size_t outside = 0;
        const size_t rowBytes = static_cast<size_t>(after.width()) * 4;
        for (int y = 0; y < after.height(); ++y) {
            if (std::memcmp(after.pixel(0, y), before.pixel(0, y), rowBytes) == 0) continue;
            for (int x = 0; x < after.width(); ++x) {
                if (std::memcmp(after.pixel(x, y), before.pixel(x, y), 4) == 0) continue;
                const bool inside = std::any_of(rects->begin(), rects->end(), [&](const rt::Bounds& r) {
                    return x >= std::floor(r.x) && x < std::ceil(r.x + r.width) && y >= std::floor(r.y) &&
                           y < std::ceil(r.y + r.height);
                });
                outside += !inside;
            }
        }
        EXPECT_EQ(outside, 0u) << "changed pixels outside the rectangles drawn";
    }
    void expectSameAsWhole(const std::string& screen) {
        const auto regions = backend->renderer()->readPixels();
        backend->stage().renderFrame(whole->renderer(), backend->viewport());
        const auto drawnWhole = whole->renderer().readPixels();
        ASSERT_TRUE(regions && drawnWhole);
        ASSERT_EQ(regions->byteSize(), drawnWhole->byteSize());
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < regions->byteSize(); ++i)
            if (regions->data()[i] != drawnWhole->data()[i] && differ++ == 0) first = i / 4;
        EXPECT_EQ(differ, 0u) << screen << ": first differing pixel at " << first % static_cast<size_t>(regions->width())
                              << "," << first / static_cast<size_t>(regions->width());
    }
    std::unique_ptr<rt::SdlDisplay> whole;
};

TEST_P(RegionDrawingTest, FramesDrawnByRegionsEqualFramesDrawnWhole) {
    run(36);
    expectSameAsWhole("the cover");
    backend->drawFrame();
    EXPECT_EQ(backend->stage().lastDrawnShare(), 0) << "nothing changed: nothing drawn";
    ASSERT_TRUE(backend->stage().lastDrawnRects());
    EXPECT_TRUE(backend->stage().lastDrawnRects()->empty()) << "nothing changed: nothing to show";

    tapOn(*ViewController::instance().mainHomeView()->mainPage()->btnSettings());
    run(4);
    expectSameAsWhole("the settings popup opening");
    run(12);
    expectSameAsWhole("the settings popup");

    PlayModeController::instance().setPlayMode(BookPlayMode::LISTEN_AND_PLAY);
    ViewController::instance().setView(ViewEnum::PAGE);
    run(36);
    expectSameAsWhole("the first page");
    EXPECT_LT(run(24, true), 0.5) << "the page's characters move over a still scene";
    expectSameAsWhole("the first page playing");
    ViewController::instance().nextPageView()->next();
    run(5);
    expectSameAsWhole("a page turn");
    run(30);
    expectSameAsWhole("the second page");

    // Page 9: characters scattered over a backdrop partly hidden by an opaque
    // layer, many of their parts turned (drawn whole by each rectangle).
    Book::instance().setCurrentPageIndex(7);
    ViewController::instance().nextPageView()->next();
    run(16);
    const auto page9 = Book::instance().dataProvider()[8];
    ASSERT_TRUE(page9->scene()->stage()) << "page 9 is on the stage";
    for (const auto& name : page9->interactiveObjects())
        if (auto clip = page9->scene()->childClip(name)) clip->gotoAndPlay(name == "wolfnatrube" ? 132 : 1);
    run(8, true);
    expectSameAsWhole("page 9 with every character moving");

    // A window of another size: the stage is shown scaled with margins, drawn whole.
    backend->resize(std::get<0>(GetParam()) + 200, std::get<1>(GetParam()));
    ASSERT_TRUE(whole->renderer().useOffscreenTarget(std::get<0>(GetParam()) + 200, std::get<1>(GetParam())));
    run(2);
    EXPECT_EQ(backend->stage().lastDrawnShare(), 1);
    EXPECT_FALSE(backend->stage().lastDrawnRects()) << "drawn whole, shown whole";
    expectSameAsWhole("a wider window");
}

INSTANTIATE_TEST_SUITE_P(ScreensAndRenderers, RegionDrawingTest,
                         ::testing::Values(std::tuple{1024, 768, Choice::SOFTWARE}, std::tuple{2560, 1600, Choice::SOFTWARE}),
                         [](const auto& info) {
                             return std::to_string(std::get<0>(info.param)) + "x" + std::to_string(std::get<1>(info.param)) +
                                    (std::get<2>(info.param) == Choice::GL ? "Gl" : "Software");
                         });
