/*
 * Checks how images, labels and the application measure, scale, draw and time themselves on an 800
 * by 600 stage. Each test puts its components on a UiScene's stage and calls settle() to run a
 * loop turn, because sizes, picture events and start-up are worked out in that turn and not in the
 * setters. Pictures are SVG text built in memory, so no asset files are needed. Display times pass
 * only by advancing the virtual clock, which makes the splash tests exact to the millisecond.
 * LabelStyle is one shared object, so the label test resets it before and after use.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LabelStyle.h"
#include "runtime/ui/Rect.h"
#include "UiScene.h"

using namespace rt;

namespace {

// The width and height written into the SVG become the picture's natural size, which the expected
// scaled rectangles and measured sizes are worked out from.
PictureSourcePtr svg(const std::string& origin, int w, int h) {
    const std::string text = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                             std::to_string(h) + "\"><rect width=\"100%\" height=\"100%\" fill=\"#3a6\"/></svg>";
    return PictureLibrary::instance().fromBytes(origin, std::vector<std::uint8_t>(text.begin(), text.end()));
}

} // namespace

TEST(Image, ScaleModesTable) {
    struct Case {
        const char* mode;
        Bounds rect;
    };
    // The picture is 100 x 50 in a 200 x 200 box. Letterbox takes the smaller of the factors 2 and
    // 4, giving 200 x 100 with (200 - 100) / 2 = 50 above it. Zoom takes the larger, giving 400 x
    // 200, so x is (200 - 400) / 2 = -100 and the sides stick out.
    const std::vector<Case> cases = {
        {Image::STRETCH, {0, 0, 200, 200}},
        {Image::LETTERBOX, {0, 50, 200, 100}},
        {Image::ZOOM, {-100, 0, 400, 200}},
    };
    for (const auto& c : cases) {
        UiScene s;
        auto image = std::make_shared<Image>(svg("wide", 100, 50));
        image->setScaleMode(c.mode);
        image->setWidth(200);
        image->setHeight(200);
        s.stage->addChild(image);
        s.settle();
        EXPECT_EQ(image->pictureRect(), c.rect) << c.mode;
    }
}

TEST(Image, ReadyOnceThePictureIsThereAndMeasuresToIt) {
    UiScene s;
    auto image = std::make_shared<Image>();
    int ready = 0;
    image->addEventListener(ComponentEvent::READY, [&](Event&) { ++ready; });
    s.stage->addChild(image);
    // Empty bytes hold no picture, so the turn must bring neither a READY event nor a size.
    image->setSourceBytes("tall", {});
    s.settle();
    EXPECT_EQ(ready, 0) << "bytes that are no picture";
    EXPECT_EQ(image->width(), 0);
    // The same image must recover from the failed source. READY comes with the next turn, not from
    // inside setSource().
    image->setSource(svg("tall", 30, 60));
    EXPECT_EQ(ready, 0) << "not at once";
    s.settle();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(image->width(), 30);
    EXPECT_EQ(image->height(), 60);
}

TEST(Image, TapsHitWhatIsDrawnWithTheTolerance) {
    UiScene s;
    // This fills the whole stage behind the image, so a point that misses the ring still finds an
    // object and its name can be compared.
    auto below = std::make_shared<Rect>();
    below->setName("below");
    below->setWidth(800);
    below->setHeight(600);
    s.stage->addChild(below);
    // A ring 100 units across with a transparent middle, shown twice its size.
    const std::string ring = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'><circle cx='50' "
                             "cy='50' r='40' fill='none' stroke='#000' stroke-width='12'/></svg>";
    auto image = std::make_shared<Image>(PictureLibrary::instance().fromBytes("ring", {ring.begin(), ring.end()}));
    image->setName("image");
    image->setScaleMode(Image::LETTERBOX);
    image->setWidth(200);
    image->setHeight(300); // the ring lies at y 50 to 250
    s.stage->addChild(image);
    s.settle();
    struct Case {
        double x, y;
        const char* hit;
    };
    // At twice its size the ring is centred on (100, 150) with radius 80 and a stroke 24 wide, so
    // above the centre it covers y 58 to 82. 70 is on the stroke and 150 is in the hole. 55 is 3
    // units outside and still hits through the tolerance, while 40 and 20 are too far off, though
    // both lie inside the image's own 200 x 300 box.
    for (const Case& c : {Case{100, 70, "image"}, Case{100, 150, "below"}, Case{100, 55, "image"},
                          Case{100, 40, "below"}, Case{100, 20, "below"}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(s.stage->objectAt(c.x, c.y)->name(), c.hit);
    }
}

TEST(Label, StyleAppliesToLabelsShownAfterwards) {
    UiScene s;
    LabelStyle::instance().resetForTests();
    LabelStyle::instance().setFontSize(30);
    auto first = std::make_shared<Label>("Sniff-Sniff");
    s.stage->addChild(first);
    s.settle();
    EXPECT_EQ(first->fontSize(), 30);
    const double smallHeight = first->height();
    EXPECT_GT(smallHeight, 0);

    LabelStyle::instance().setFontSize(45);
    // Only bold is set in the named style. Its font size must still come from the shared default
    // of 45, as checked below.
    LabelStyle::instance().style("customStyle").bold = true;
    auto later = std::make_shared<Label>("Sniff-Sniff");
    auto custom = std::make_shared<Label>("Snuff-Snuff");
    custom->setStyleName("customStyle");
    auto own = std::make_shared<Label>("Snaff-Snaff");
    // A size set on the label itself wins over the shared default.
    own->setFontSize(12);
    for (auto& l : {later, custom, own}) s.stage->addChild(l);
    s.settle();
    EXPECT_EQ(first->fontSize(), 30) << "a label already shown keeps its size";
    EXPECT_EQ(later->fontSize(), 45);
    EXPECT_GT(later->height(), smallHeight);
    EXPECT_EQ(custom->fontSize(), 45);
    EXPECT_TRUE(custom->bold());
    EXPECT_FALSE(later->bold());
    EXPECT_EQ(own->fontSize(), 12);
    later->setText("Sniff-Sniff and the wolf");
    // Read before the turn, this is still the width of the old text. Reading it after settle()
    // would leave nothing to compare.
    const double oneLine = later->width();
    s.settle();
    EXPECT_GT(later->width(), oneLine) << "new text is measured again";
    LabelStyle::instance().resetForTests();
}

TEST(Application, FillsTheStageAndShowsTheSplashLetterboxed) {
    UiScene s;
    auto app = std::make_shared<Application>();
    app->setSplashScreenImage(svg("splash", 400, 400));
    app->setSplashScreenMinimumDisplayTime(1000);
    int completed = 0;
    app->addEventListener(ComponentEvent::APPLICATION_COMPLETE, [&](Event&) { ++completed; });
    app->attach(s.stage);
    EXPECT_EQ(Application::topLevelApplication(), app.get());
    EXPECT_TRUE(app->splashShown());
    s.settle();
    s.settle();
    EXPECT_EQ(completed, 1);
    // The splash is looked up as the last child of the stage, which is the one drawn in front.
    auto splash = std::dynamic_pointer_cast<Image>(s.stage->getChildAt(s.stage->numChildren() - 1));
    ASSERT_TRUE(splash);
    // The 400 x 400 picture can grow by 2 across but only by 1.5 down, so it becomes 600 x 600
    // with (800 - 600) / 2 = 100 free on each side.
    EXPECT_EQ(splash->pictureRect(), (Bounds{100, 0, 600, 600}));
    s.v.advance(1000);
    EXPECT_FALSE(app->splashShown());
    EXPECT_EQ(app->width(), 800);
    // The application was given no size of its own, so it has to follow the stage when that
    // changes.
    s.stage->setSize(1024, 768);
    s.settle();
    EXPECT_EQ(app->width(), 1024);
    EXPECT_EQ(app->height(), 768);
}

// The device's splash closing (stopSplashActivity) ends the splash at once,
// also during start-up before it was shown; a minimum time holds it otherwise.
TEST(Application, SplashEndsWhenTheDeviceClosesItOrAfterItsMinimum) {
    struct Case {
        const char* when;
        long long minimumMs;
        const char* shown; // after attach, complete, 999 ms, 1000 ms
    };
    // Each letter of the last column is one reading of splashShown(). With a minimum of 0 the
    // splash is up after attach and gone once start-up completes. With 1000 it outlasts completion
    // and the reading at 999 ms, and is gone at 1000. A close by the device gives "n" from the
    // first reading on, whatever the minimum.
    const std::vector<Case> cases = {
        {"never", 1000, "yyyn"},
        {"on the stage", 1000, "nnnn"},
        {"after attach", 1000, "nnnn"},
        {"never", 0, "ynnn"},
    };
    for (const auto& c : cases) {
        UiScene s;
        auto app = std::make_shared<Application>();
        app->setSplashScreenImage(svg("splash", 400, 400));
        app->setSplashScreenMinimumDisplayTime(c.minimumMs);
        const std::string when = c.when;
        // This listener has to be in place before attach(), which sends the event while it runs.
        // It captures the application by reference, so the application does not own itself through
        // its own listener.
        if (when == "on the stage")
            app->addEventListener(DisplayEvent::ADDED_TO_STAGE, [&](Event&) { app->closeSplash(); });
        app->attach(s.stage);
        if (when == "after attach") app->closeSplash();
        std::string shown = app->splashShown() ? "y" : "n";
        s.settle();
        s.settle();
        shown += app->splashShown() ? "y" : "n";
        // Stepping 999 ms and then 1 ms pins the end of the minimum time to the exact millisecond.
        s.v.advance(999);
        shown += app->splashShown() ? "y" : "n";
        s.v.advance(1);
        shown += app->splashShown() ? "y" : "n";
        EXPECT_EQ(shown, c.shown) << "closed " << c.when << ", minimum " << c.minimumMs;
    }
}
