#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <string>
#include <vector>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/backend/sdl/SdlDisplay.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/Viewport.h"
#include "runtime/ui/Fade.h"

using namespace rt;

// A 1280 x 800 stage in windows of other sizes: scaled uniformly, centred;
// window corners of the stage rectangle map to the stage's corners and
// margin pixels to points outside the stage.
TEST(Viewport, FitsTheStageUniformlyCentredAndMapsPointsBack) {
    struct Case {
        int w, h;
        Bounds rect;
    };
    const std::vector<Case> cases = {
        {1280, 800, {0, 0, 1280, 800}},     {800, 500, {0, 0, 800, 500}},
        {1920, 1080, {96, 0, 1728, 1080}},  {1024, 768, {0, 64, 1024, 640}},
        {2560, 1600, {0, 0, 2560, 1600}},   {3840, 2160, {192, 0, 3456, 2160}},
        {1000, 1000, {0, 187, 1000, 625}},  {300, 900, {0, 356, 300, 187.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Viewport v = Viewport::fit(1280, 800, c.w, c.h);
        EXPECT_EQ(v.stageRect(), c.rect);
        const Bounds r = v.stageRect();
        const Point topLeft = v.toStage({r.x, r.y});
        const Point bottomRight = v.toStage({r.x + r.width, r.y + r.height});
        EXPECT_NEAR(topLeft.x, 0, 1e-9);
        EXPECT_NEAR(topLeft.y, 0, 1e-9);
        EXPECT_NEAR(bottomRight.x, 1280, 1e-9);
        EXPECT_NEAR(bottomRight.y, 800, 1e-9);
        const Point back = v.toWindow().apply(Point{640, 400});
        EXPECT_NEAR(back.x, r.x + r.width / 2, 1e-9);
        EXPECT_EQ(v.hasMargins(), r.x > 0 || r.y > 0);
        if (r.x > 0) {
            EXPECT_LT(v.toStage({r.x - 1, r.y}).x, 0) << "a pixel in the left margin";
        }
        if (r.y > 0) {
            EXPECT_GT(v.toStage({r.x, r.y + r.height + 1}).y, 800) << "a pixel in the bottom margin";
        }
    }
}

namespace {
std::array<int, 3> rgbAt(const Raster& r, int x, int y) {
    const auto* p = r.pixel(x, y);
    return {p[0], p[1], p[2]};
}
} // namespace

// Each margin is one calm colour, its facing edge's mean darkened to 0.8, not
// white; a picture is rasterised at the size it has in the window, so it
// stays sharp.
TEST(Viewport, MarginsTakeTheEdgeColoursAndPicturesAreSharpWhenScaled) {
    HeadlessBackend backend(40, 20);
    backend.stage().setBackground(Color::rgb(0xFFFFFF));
    auto blue = std::make_shared<FilledRect>(20, 20, Color::rgb(0x0000FF));
    auto green = std::make_shared<FilledRect>(20, 20, Color::rgb(0x00FF00));
    green->setPosition(20, 0);
    // Lies beyond the stage, where the left margin covers it.
    auto spill = std::make_shared<FilledRect>(30, 20, Color::rgb(0xFF0000));
    spill->setPosition(-30, 0);
    // A one-unit black line: sharp at 4x only when rasterised at 4x.
    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
                            "<rect width='20' height='20' fill='#fff'/><rect x='10' width='1' height='20' fill='#000'/></svg>";
    auto line = std::make_shared<Picture>(PictureLibrary::instance().fromBytes("line", {svg.begin(), svg.end()}));
    line->setPosition(10, 0);
    for (auto& o : std::vector<DisplayObjectPtr>{blue, green, spill, line}) backend.stage().addChild(o);

    backend.resize(800, 240); // 12 x: 480 x 240 at x 160
    auto frame = backend.capture();
    if (!frame) GTEST_SKIP() << "no offscreen renderer on this machine";
    ASSERT_EQ(frame->width(), 800);
    ASSERT_EQ(frame->height(), 240);
    EXPECT_EQ(rgbAt(*frame, 10, 30), (std::array<int, 3>{0, 0, 204})) << "left margin: the left edge's blue";
    EXPECT_EQ(rgbAt(*frame, 150, 230), (std::array<int, 3>{0, 0, 204})) << "one colour all over";
    EXPECT_EQ(rgbAt(*frame, 790, 30), (std::array<int, 3>{0, 204, 0})) << "right margin: the right edge's green";
    // The line spans stage x 20..21, window x 400..412. Blown up from a 1 x
    // raster its edges would blur over several pixels; here they are crisp.
    EXPECT_LT(rgbAt(*frame, 401, 120)[0], 60);
    EXPECT_LT(rgbAt(*frame, 410, 120)[0], 60);
    EXPECT_GT(rgbAt(*frame, 398, 120)[0], 215);
    EXPECT_GT(rgbAt(*frame, 413, 120)[0], 215);

    backend.resize(40, 60); // margins above and below
    frame = backend.capture();
    ASSERT_TRUE(frame);
    // 40 x 20 at y 20: the top margin is the mean of the stage's top row (blue,
    // the picture's white, green), darkened.
    std::array<double, 3> mean{};
    for (int x = 0; x < 40; ++x)
        for (int k = 0; k < 3; ++k) mean[static_cast<size_t>(k)] += rgbAt(*frame, x, 20)[static_cast<size_t>(k)] / 40.0;
    for (int x : {5, 35})
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(rgbAt(*frame, x, 5)[static_cast<size_t>(k)], 0.8 * mean[static_cast<size_t>(k)], 2) << x;
}

// Resizing the window while a fade runs and during a drag: the fade ends on
// time, and pointer positions in the new window land on the same stage points.
TEST(Viewport, ResizingDuringAFadeAndADragKeepsBothWorking) {
    HeadlessBackend backend(200, 100);
    auto box = std::make_shared<FilledRect>(20, 20, Color::rgb(0x884422));
    box->setPosition(10, 10);
    backend.stage().addChild(box);
    std::vector<std::string> log;
    Point grab{};
    box->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
        grab = static_cast<MouseEvent&>(e).stagePoint();
        log.push_back("down");
    });
    backend.stage().addEventListener(MouseEvent::STAGE_MOUSE_MOVE, [&](Event& e) {
        const Point p = static_cast<MouseEvent&>(e).stagePoint();
        box->setPosition(p.x - 10, p.y - 10);
    });
    backend.stage().addEventListener(MouseEvent::STAGE_MOUSE_UP, [&](Event& e) {
        const Point p = static_cast<MouseEvent&>(e).stagePoint();
        log.push_back("up " + std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y)));
    });
    Fade fade(1.0, 0.0, 1.0);
    fade.setTarget(box);
    fade.play();

    backend.pointerDownInWindow(20, 20); // window = stage size: on the box
    backend.advanceMs(400);
    backend.resize(400, 300); // 2x, 50 px margins above and below
    backend.pointerMoveInWindow(200, 150); // the stage's centre
    EXPECT_EQ(box->x(), 90);
    EXPECT_EQ(box->y(), 40);
    backend.advanceMs(300);
    backend.resize(100, 100); // 0.5x, 25 px margins
    backend.pointerUpInWindow(100, 50); // stage 200, 50: its right edge
    backend.advanceMs(300);
    EXPECT_EQ(box->alpha(), 0.0) << "the fade ended on time";
    EXPECT_FALSE(fade.isPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up 200,50"}));
    EXPECT_EQ(backend.stage().stageWidth(), 200);

    // A tap in a margin reaches no object, only the stage itself.
    int boxTaps = 0;
    box->setPosition(0, 0);
    box->setAlpha(1);
    box->addEventListener(MouseEvent::CLICK, [&](Event&) { ++boxTaps; });
    backend.tapInWindow(1, 1); // margin above the stage, over where the box would reach
    EXPECT_EQ(boxTaps, 0);
    backend.tapInWindow(2, 27); // the box's corner inside the stage
    EXPECT_EQ(boxTaps, 1);
}

// F11 (and fullscreen at start-up) shows the stage in a window of the screen's size.
TEST(Viewport, FullscreenTogglesTheWindowNotTheStage) {
    HeadlessBackend backend(1280, 800);
    backend.setScreenSize(1920, 1080);
    backend.key(KeyboardEvent::F11);
    EXPECT_TRUE(backend.fullscreen());
    EXPECT_EQ(backend.viewport().stageRect(), (Bounds{96, 0, 1728, 1080}));
    backend.key(KeyboardEvent::F11);
    EXPECT_FALSE(backend.fullscreen());
    EXPECT_EQ(backend.viewport().stageRect(), (Bounds{0, 0, 1280, 800}));
    EXPECT_EQ(backend.stage().stageWidth(), 1280);
}

// The default window: the largest 16:10 size within 90 % of the usable
// desktop, at most 1280 x 800, or 2560 x 1600 on screens larger than that.
TEST(Viewport, DefaultWindowFitsTheDesktop) {
    struct Case {
        int usableW, usableH, screenW, screenH, w, h;
    };
    const std::vector<Case> cases = {
        {1280, 800, 1280, 800, 1152, 720},      {1280, 770, 1280, 800, 1104, 690},
        {1920, 1050, 1920, 1080, 1280, 800},    {1366, 740, 1366, 768, 1056, 660},
        {3840, 2100, 3840, 2160, 2560, 1600},   {2560, 1560, 2560, 1600, 1280, 800},
        {800, 600, 800, 600, 720, 450},         {100, 60, 100, 60, 128, 80},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        SdlDisplay::defaultWindowSize(c.usableW, c.usableH, c.screenW, c.screenH, w, h);
        EXPECT_EQ(std::to_string(w) + "x" + std::to_string(h), std::to_string(c.w) + "x" + std::to_string(c.h))
            << "usable " << c.usableW << "x" << c.usableH;
    }
}
