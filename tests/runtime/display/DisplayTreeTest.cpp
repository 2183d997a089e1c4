/*
 * Tests the display tree: converting points between nested objects, finding the object under a
 * tap, bubbling mouse events, moving children between parents and ticking frames. The tests build
 * small trees under a Stage, change transforms or parents, and compare results with positions
 * worked out by hand. Taps are judged by what is drawn, with a small tolerance, and not by
 * bounding boxes. Children may outlive their stage, so links back to it are tested after it is
 * destroyed.
 */
#include <gtest/gtest.h>
#include <cmath>
#include "runtime/core/EventRecorder.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/FilledRect.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Picture.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TimelineClip.h"
#include "support/VirtualLoop.h"

using namespace rt;

namespace {

// Wraps the body in an SVG document of the given size and loads it from memory. The attributes use
// single quotes so that bodies can be written in C++ strings without escapes.
PictureSourcePtr svg(const std::string& body, int w, int h) {
    std::string doc = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
                      std::to_string(h) + "'>" + body + "</svg>";
    return PictureLibrary::instance().fromBytes("test", std::vector<std::uint8_t>(doc.begin(), doc.end()));
}

// Compares with a small tolerance because the sine and cosine of a right angle leave rounding
// errors.
void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

} // namespace

TEST(DisplayTree, PointConversionBothWaysUnderScaleRotationAndPivot) {
    auto stage = std::make_shared<Stage>(800, 600);
    auto outer = std::make_shared<DisplayObjectContainer>();
    auto inner = std::make_shared<FilledRect>(100, 50, Color::rgb(0xFF0000));
    stage->addChild(outer);
    outer->addChild(inner);
    // Outer maps a point p to 2p + (100, 200), so inner's pivot, placed at (10, 0), lands on (120,
    // 200). Ten units along inner's x axis become 20 stage units downwards.
    outer->setPosition(100, 200);
    outer->setScale(2);
    inner->setPosition(10, 0);
    inner->setRotation(90);
    inner->setPivot(0, 50);
    // (0, 50) is the pivot: it sits at the inner's (10, 0) in outer space.
    expectNear(inner->localToGlobal({0, 50}), {120, 200});
    // Turned clockwise by 90 degrees: +x of inner points down on the stage.
    expectNear(inner->localToGlobal({10, 50}), {120, 220});
    // The round trip must also hold for points outside the rectangle, such as (-7, 12.5).
    for (Point p : {Point{3, 4}, Point{-7, 12.5}, Point{99, 49}})
        expectNear(inner->globalToLocal(inner->localToGlobal(p)), p);
    // The quarter turn makes the 100 by 50 box 50 wide and 100 high, and outer's scale doubles
    // both.
    EXPECT_NEAR(inner->boundsIn(stage.get()).width, 100, 1e-9);
    EXPECT_NEAR(inner->boundsIn(stage.get()).height, 200, 1e-9);
}

TEST(DisplayTree, TapsGoToTheTopMostDrawnPixelAndBubble) {
    VirtualLoop v;
    auto stage = std::make_shared<Stage>(400, 400);
    auto group = std::make_shared<DisplayObjectContainer>();
    group->setName("group");
    // A ring: its middle is transparent, so taps there go to what lies below.
    auto ring = std::make_shared<Picture>(svg("<circle cx='50' cy='50' r='40' fill='none' stroke='#000' stroke-width='12'/>", 100, 100));
    ring->setName("ring");
    auto below = std::make_shared<FilledRect>(400, 400, Color::rgb(0x00FF00));
    below->setName("below");
    stage->addChild(below);
    stage->addChild(group);
    group->addChild(ring);
    group->setPosition(100, 100);
    group->setScale(2); // the stroke's top spans local y 4 to 16: stage y 108 to 132

    struct Case {
        double x, y;
        const char* hit;
    };
    const Case cases[] = {
        {200, 120, "ring"},  // on the stroke (top)
        {200, 200, "below"}, // the transparent middle
        {200, 105, "ring"},  // 3 px off the stroke: within the tap tolerance
        {200, 96, "below"},  // 12 px off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(stage->objectAt(c.x, c.y)->name(), c.hit);
    }
    // Rotation: turn the group by 90 degrees about the ring's centre.
    group->setPivot(50, 50);
    // The ring's centre was already at 100 + 2 * 50 = 200, so with this pivot and position the
    // turn leaves it in place.
    group->setPosition(200, 200);
    group->setRotation(90);
    // The stroke covers radii 34 to 46, so 37 units above the centre, doubled by the group's
    // scale, is on the ring.
    EXPECT_EQ(stage->objectAt(200, 200 - 2 * 37)->name(), "ring");
    // Alpha 0 and invisible objects take no taps; mouseEnabled false is transparent.
    ring->setAlpha(0);
    EXPECT_EQ(stage->objectAt(200, 200 - 2 * 37)->name(), "below");
    // Makes the ring visible again, so that the next miss can come only from mouseEnabled.
    ring->setAlpha(0.5);
    ring->setMouseEnabled(false);
    EXPECT_EQ(stage->objectAt(200, 200 - 2 * 37)->name(), "below");
    ring->setMouseEnabled(true);

    EventRecorder onGroup;
    // The recorder listens on the group while the taps hit the ring, so whatever it records has
    // bubbled up.
    onGroup.listen(*group, {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_UP, MouseEvent::CLICK});
    std::vector<std::string> targets;
    group->addEventListener(MouseEvent::CLICK, [&](Event& e) {
        // While the event bubbles, target remains the ring that was hit and currentTarget is the
        // group whose listener is running.
        targets.push_back(static_cast<DisplayObject*>(e.target())->name());
        targets.push_back(static_cast<DisplayObject*>(e.currentTarget())->name());
    });
    stage->pointerDown(200, 200 - 2 * 37);
    stage->pointerUp(200, 200 - 2 * 37);
    EXPECT_EQ(onGroup.types(), (std::vector<std::string>{"mouseDown", "mouseUp", "click"}));
    EXPECT_EQ(targets, (std::vector<std::string>{"ring", "group"}));
    // Pressed on the ring, released elsewhere: no click.
    onGroup.clear();
    stage->pointerDown(200, 200 - 2 * 37);
    // The release lands on the object below, outside the group, so the group sees neither a
    // mouseUp nor a click.
    stage->pointerUp(10, 10);
    EXPECT_EQ(onGroup.types(), (std::vector<std::string>{"mouseDown"}));
}

TEST(DisplayTree, ShapeHitTestUsesDrawnAlpha) {
    auto stage = std::make_shared<Stage>(200, 200);
    auto dot = std::make_shared<Picture>(svg("<circle cx='50' cy='50' r='20' fill='#000'/>", 100, 100));
    stage->addChild(dot);
    dot->setPosition(50, 50);
    EXPECT_TRUE(dot->hitTestPoint(100, 100, true));
    // This is (5, 5) inside the picture: within its 100 by 100 box, but about 64 from the centre
    // of a circle of radius 20.
    EXPECT_TRUE(dot->hitTestPoint(55, 55, false)); // in the box
    EXPECT_FALSE(dot->hitTestPoint(55, 55, true)); // but nothing drawn there
}

TEST(DisplayTree, ChildrenMoveBetweenParentsAndStageEventsFollow) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto a = std::make_shared<DisplayObjectContainer>();
    auto b = std::make_shared<DisplayObjectContainer>();
    auto clip = std::make_shared<DisplayObjectContainer>();
    auto part = std::make_shared<FilledRect>(1, 1, Color{});
    clip->addChild(part);
    EventRecorder rec;
    // The listener sits on a grandchild of the moved containers, which shows that stage events
    // reach the whole subtree. It is attached before anything joins the stage, so the first
    // addedToStage is recorded too.
    rec.listen(*part, {DisplayEvent::ADDED_TO_STAGE, DisplayEvent::REMOVED_FROM_STAGE});
    stage->addChild(a);
    a->addChild(clip);
    EXPECT_EQ(part->stage(), stage.get());
    b->addChild(clip); // b is not on the stage: the clip leaves a and the stage
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(clip->parent(), b.get());
    EXPECT_EQ(part->stage(), nullptr);
    // Brings b and all it holds onto the stage, which accounts for the second addedToStage.
    stage->addChildAt(b, 0);
    EXPECT_EQ(rec.types(), (std::vector<std::string>{"addedToStage", "removedFromStage", "addedToStage"}));

    auto x = std::make_shared<FilledRect>(1, 1, Color{});
    auto y = std::make_shared<FilledRect>(1, 1, Color{});
    x->setName("x");
    y->setName("y");
    b->addChild(x);
    b->addChild(y);
    // The order goes from x, y to y, x here; the swap further down turns it back, leaving x at
    // index 0.
    b->setChildIndex(y, 0);
    EXPECT_EQ(b->getChildAt(0)->name(), "y");
    EXPECT_EQ(b->getChildByName("x"), x);
    b->swapChildren(x, y);
    EXPECT_EQ(b->getChildIndex(x.get()), 0);
    b->addChild(b); // a cycle is refused
    EXPECT_EQ(b->parent(), stage.get());
    b->removeChildren();
    EXPECT_EQ(b->numChildren(), 0);
    EXPECT_EQ(x->parent(), nullptr);
}

TEST(DisplayTree, FramesTickAtTheStageRateAndReachEveryListenerOnce) {
    VirtualLoop v;
    auto stage = std::make_shared<Stage>(100, 100);
    auto child = std::make_shared<DisplayObjectContainer>();
    stage->addChild(child);
    int childFrames = 0, stageFrames = 0;
    child->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event&) { ++childFrames; });
    stage->addEventListener(DisplayEvent::ENTER_FRAME, [&](Event&) { ++stageFrames; });
    stage->startFrames();
    v.advance(10 * 1000);
    // 240 frames in 10 seconds means a default rate of 24 per second.
    EXPECT_EQ(stage->frameCount(), 240);
    EXPECT_EQ(childFrames, 240);
    // A count above 240 would mean that the child's frame events had also bubbled to the stage.
    EXPECT_EQ(stageFrames, 240);
    // Once off the stage, the child must hear no more frames, although a further second passes.
    stage->removeChild(child);
    v.advance(1000);
    EXPECT_EQ(childFrames, 240);
}

TEST(DisplayTree, SqueezedAndCollapsedObjectsTakeTapsOnlyNearWhatTheyDraw) {
    VirtualLoop v;
    auto stage = std::make_shared<Stage>(400, 400);
    auto below = std::make_shared<FilledRect>(400, 400, Color::rgb(0x00FF00));
    below->setName("below");
    auto group = std::make_shared<DisplayObjectContainer>();
    auto card = std::make_shared<FilledRect>(100, 40, Color::rgb(0xFF0000));
    card->setName("card");
    stage->addChild(below);
    stage->addChild(group);
    group->addChild(card);
    card->setPivot(50, 20);
    card->setPosition(200, 200); // centred on (200, 200)

    struct Case {
        double groupScaleY, scaleX, scaleY, x, y;
        const char* hit;
    };
    const Case cases[] = {
        {1, 0, 1, 10, 10, "below"},       // turned edge-on: nothing drawn, nothing hit
        {1, 0, 1, 200, 200, "below"},
        {1, 0, 0, 200, 200, "below"},
        {0, 1, 1, 10, 10, "below"},       // a collapsed parent
        {0, 1, 1, 200, 200, "below"},
        {1, 0.05, 1, 200, 200, "card"},   // a thin sliver, 5 px wide and 40 high
        {1, 0.05, 1, 200, 178, "card"},   // 2 px above it: within the tolerance
        {1, 0.05, 1, 200, 170, "below"},  // 10 px above it
        {1, 1, 0.05, 200, 200, "card"},
        {1, 1, 0.05, 200, 208, "below"},  // 7 px below a 2 px high sliver
    };
    // Every case sets all three scales again, so none depends on the case before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scaleX) + " " + std::to_string(c.scaleY) + " at " + std::to_string(c.x) + "," +
                     std::to_string(c.y));
        group->setScaleY(c.groupScaleY);
        // A point at y 200 maps to 200 * s + 200 - 200 * s, which is 200 for any scale s. At scale
        // 0 the whole group collapses onto that line.
        group->setY(200 - 200 * c.groupScaleY); // the parent squeezes about the card's centre
        card->setScaleX(c.scaleX);
        card->setScaleY(c.scaleY);
        EXPECT_EQ(stage->objectAt(c.x, c.y)->name(), c.hit);
        // Misses must also fail the card's own shape test. Hits are left out, since the tap at
        // (200, 178) counts only through the tolerance.
        if (std::string(c.hit) == "below") {
            EXPECT_FALSE(card->hitTestPoint(c.x, c.y, true));
        }
    }
}

TEST(DisplayTree, ObjectsThatOutliveTheirStageAreOffEveryStage) {
    VirtualLoop v;
    auto holder = std::make_shared<DisplayObjectContainer>();
    auto clip = std::make_shared<TimelineClip>(10, 10, 5);
    holder->addChild(clip);
    {
        auto stage = std::make_shared<Stage>(100, 100);
        // The stage is held by this block alone, while the test keeps holder and clip. When the
        // block ends the stage dies first and must clear the links its descendants keep to it, or
        // the calls below would follow a dangling pointer.
        stage->addChild(holder);
        EXPECT_EQ(clip->stage(), stage.get());
    }
    EXPECT_EQ(holder->stage(), nullptr);
    EXPECT_EQ(clip->stage(), nullptr);
    clip->gotoAndPlay(3); // asks its stage whether a tick is under way
    EXPECT_EQ(clip->currentFrame(), 3);
    auto next = std::make_shared<Stage>(100, 100);
    EventRecorder seen;
    // Recording starts after the first stage is gone. A removedFromStage here would mean that the
    // clip still counted itself as being on the old one.
    seen.listen(*clip, {DisplayEvent::ADDED_TO_STAGE, DisplayEvent::REMOVED_FROM_STAGE});
    next->addChild(holder);
    EXPECT_EQ(seen.types(), (std::vector<std::string>{"addedToStage"}));
}
