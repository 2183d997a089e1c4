/*
 * Checks the arithmetic of the linear layouts and the order in which components are created,
 * measured and updated. The table test goes through layOut(), which builds a group of rectangles,
 * runs one loop turn and returns where they ended up. The other tests keep their components and
 * compare counters, sizes or an event log before and after settle(), because invalidations and
 * deferred calls wait for that turn. The pass counter belongs to the shared LayoutManager, so it
 * is compared with an earlier reading and not with a fixed number.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/HorizontalLayout.h"
#include "runtime/ui/LayoutManager.h"
#include "runtime/ui/Rect.h"
#include "runtime/ui/VerticalLayout.h"
#include "UiScene.h"

using namespace rt;

namespace {

// What the table asks of one rectangle. The rows fill it by position, so the order of the fields
// matters: sizes, percentages, inclusion, then the width limits. NONE is a NaN, which equals
// nothing, not even itself, so an unset field must be detected with isnan.
struct Item {
    double w = UIComponent::NONE, h = UIComponent::NONE; // explicit sizes
    double pw = UIComponent::NONE, ph = UIComponent::NONE; // percentages
    bool included = true;
    double minW = UIComponent::NONE, maxW = UIComponent::NONE;
};

struct Box {
    double x, y, w, h;
};

// Returns one box per item in the order of the items, with positions relative to the group. Items
// left out of the layout are returned too, so index i of the result always belongs to item i.
std::vector<Box> layOut(bool vertical, const std::string& hAlign, const std::string& vAlign,
                        const std::vector<Item>& items) {
    UiScene s;
    auto group = std::make_shared<Group>();
    auto layout = std::make_shared<LinearLayout>(vertical);
    layout->setGap(10);
    layout->setPaddingLeft(10);
    layout->setPaddingRight(20);
    layout->setPaddingTop(5);
    layout->setPaddingBottom(15);
    layout->setHorizontalAlign(hAlign);
    layout->setVerticalAlign(vAlign);
    group->setLayout(layout);
    // The long side of 300 runs along the layout's direction and the short side of 100 across it.
    // The paddings do not swap with it, so the inner boxes of the two directions differ.
    group->setWidth(vertical ? 100 : 300);
    group->setHeight(vertical ? 300 : 100);
    std::vector<std::shared_ptr<Rect>> rects;
    for (const auto& it : items) {
        auto r = std::make_shared<Rect>();
        // Only the values an item gives are passed on, and everything else stays at the
        // component's own default.
        if (!std::isnan(it.w)) r->setWidth(it.w);
        if (!std::isnan(it.h)) r->setHeight(it.h);
        if (!std::isnan(it.pw)) r->setPercentWidth(it.pw);
        if (!std::isnan(it.ph)) r->setPercentHeight(it.ph);
        r->setIncludeInLayout(it.included);
        if (!std::isnan(it.minW)) r->setMinWidth(it.minW);
        if (!std::isnan(it.maxW)) r->setMaxWidth(it.maxW);
        // The left padding is 10, so a left-aligned layout would not put anything at x 7. Finding
        // the item still there shows that the layout passed it over.
        if (!it.included) r->setPosition(7, 7);
        group->addChild(r);
        rects.push_back(r);
    }
    s.stage->addChild(group);
    s.settle();
    std::vector<Box> out;
    for (auto& r : rects) out.push_back({r->x(), r->y(), r->width(), r->height()});
    return out;
}

Item fixed(double w, double h) { return {w, h}; }

} // namespace

// Aligned rows are placed as one block. Widths 50 and 40 with a gap of 10 take 100 of the inner
// 270, so centring starts at 10 + (270 - 100) / 2 = 95 and right alignment at 10 + 270 - 100 =
// 180. Across the row each item is placed by itself: in the middle, a height of 20 gives 5 + (80 -
// 20) / 2 = 35 and a height of 30 gives 30.
TEST(Layout, LinearLayoutTable) {
    // Group 300 x 100 (vertical: 100 x 300), padding left 10, right 20, top 5,
    // bottom 15, gap 10: the inner box is 270 x 80 (vertical: 70 x 280).
    struct Case {
        const char* what;
        bool vertical;
        const char* hAlign;
        const char* vAlign;
        std::vector<Item> items;
        std::vector<Box> expected;
    };
    const double N = UIComponent::NONE;
    // A percentage is taken from what fixed sizes and gaps leave. In the first row 270 - 20 - 50 =
    // 200, so 50 % is 100; in the vertical row 280 - 10 - 50 = 220, so 50 % is 110. Two shares of
    // 100 % split 270 - 10 = 260 into 130 each. An item out of the layout costs no gap either: the
    // third item starts at 10 + 50 + 10 = 70. For the limits, 270 is cut to the maximum of 100 and
    // then raised to the minimum of 200.
    const std::vector<Case> cases = {
        {"percentages share what fixed sizes leave", false, "left", "top",
         {fixed(50, 20), {N, 30, 50, N}, {N, N, 50, 100}},
         {{10, 5, 50, 20}, {70, 5, 100, 30}, {180, 5, 100, 80}}},
        {"centre and middle", false, "center", "middle", {fixed(50, 20), fixed(40, 30)},
         {{95, 35, 50, 20}, {155, 30, 40, 30}}},
        {"right and bottom", false, "right", "bottom", {fixed(50, 20), fixed(40, 30)},
         {{180, 65, 50, 20}, {240, 55, 40, 30}}},
        {"shares above 100 % are scaled down", false, "left", "top", {{N, 10, 100, N}, {N, 10, 100, N}},
         {{10, 5, 130, 10}, {150, 5, 130, 10}}},
        {"an element out of the layout keeps its place", false, "left", "top",
         {fixed(50, 20), {40, 30, N, N, false}, fixed(30, 10)},
         {{10, 5, 50, 20}, {7, 7, 40, 30}, {70, 5, 30, 10}}},
        {"justify fills across the row", false, "left", "justify", {fixed(50, 20)}, {{10, 5, 50, 80}}},
        {"a minimum above the maximum wins", false, "left", "top", {{N, 10, 100, N, true, 200, 100}},
         {{10, 5, 200, 10}}},
        {"vertical: percentages and centre", true, "center", "top", {fixed(20, 50), {N, N, 100, 50}},
         {{35, 5, 20, 50}, {10, 65, 70, 110}}},
        {"vertical: bottom and right", true, "right", "bottom", {fixed(20, 50), fixed(30, 40)},
         {{60, 185, 20, 50}, {50, 245, 30, 40}}},
    };
    for (const auto& c : cases) {
        auto got = layOut(c.vertical, c.hAlign, c.vAlign, c.items);
        // This has to stop the test on a mismatch, since the loop below indexes both lists by the
        // size of one.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, c.expected[i].x) << c.what << " #" << i << " x";
            EXPECT_DOUBLE_EQ(got[i].y, c.expected[i].y) << c.what << " #" << i << " y";
            EXPECT_DOUBLE_EQ(got[i].w, c.expected[i].w) << c.what << " #" << i << " width";
            EXPECT_DOUBLE_EQ(got[i].h, c.expected[i].h) << c.what << " #" << i << " height";
        }
    }
}

TEST(Layout, MeasuresContentAndAsksTheParentAgainWhenAChildGrows) {
    UiScene s;
    auto outer = std::make_shared<Group>();
    auto h = std::make_shared<HorizontalLayout>();
    h->setGap(10);
    h->setPaddingLeft(10);
    h->setPaddingRight(20);
    h->setPaddingTop(5);
    h->setPaddingBottom(15);
    outer->setLayout(h);
    // The inner group gets no size of its own, so its width can only come from measuring the
    // rectangle in it.
    auto inner = std::make_shared<Group>();
    auto rect = std::make_shared<Rect>();
    rect->setWidth(50);
    rect->setHeight(20);
    inner->addChild(rect);
    auto other = std::make_shared<Rect>();
    other->setWidth(40);
    other->setHeight(30);
    outer->addChild(inner);
    outer->addChild(other);
    s.stage->addChild(outer);
    s.settle();
    EXPECT_EQ(outer->measuredWidth(), 10 + 50 + 10 + 40 + 20);
    // Across the row the tallest child counts, not the sum of the heights.
    EXPECT_EQ(outer->measuredHeight(), 30 + 5 + 15);
    EXPECT_EQ(outer->width(), 130) << "a top component takes its measured size";
    // Only the innermost rectangle is touched. The change has to travel up through the inner group
    // to the outer one, which then also moves the sibling along.
    rect->setWidth(80);
    s.settle();
    EXPECT_EQ(inner->measuredWidth(), 80);
    EXPECT_EQ(outer->measuredWidth(), 160);
    EXPECT_EQ(other->x(), 10 + 80 + 10);
}

TEST(Layout, TenInvalidationsInOneTurnGiveOnePass) {
    UiScene s;
    auto group = std::make_shared<Group>();
    group->addChild(std::make_shared<Rect>());
    s.stage->addChild(group);
    s.settle();
    // The first turn has already measured and updated the group, so the counts are taken here and
    // only the differences are checked.
    const int measures = group->measureCount(), updates = group->updateCount();
    const auto passes = LayoutManager::instance().passes();
    for (int i = 0; i < 10; ++i) {
        group->invalidateSize();
        group->invalidateDisplayList();
        group->invalidateProperties();
    }
    EXPECT_EQ(group->measureCount(), measures) << "nothing runs before the update";
    s.settle();
    EXPECT_EQ(group->measureCount(), measures + 1);
    EXPECT_EQ(group->updateCount(), updates + 1);
    EXPECT_EQ(LayoutManager::instance().passes(), passes + 1);
    // With nothing invalidated since, another turn must not measure again.
    s.settle();
    EXPECT_EQ(group->measureCount(), measures + 1);
}

TEST(Layout, LifeCycleOrderAndCreationCompleteOnce) {
    UiScene s;
    std::vector<std::string> log;
    auto parent = std::make_shared<Group>();
    auto child = std::make_shared<Group>();
    parent->addChild(child);
    for (auto [g, name] : {std::pair{parent, "parent"}, {child, "child"}})
        for (const char* kind : {ComponentEvent::PREINITIALIZE, ComponentEvent::INITIALIZE,
                                 ComponentEvent::CREATION_COMPLETE})
            g->addEventListener(kind, [&log, name = std::string(name), kind](Event& e) {
                // Without this test, a child's event that reached the parent's listener would be
                // logged under the parent's name as well.
                if (e.target() == e.currentTarget()) log.push_back(name + ":" + kind);
            });
    s.settle(); // off the stage nothing happens
    EXPECT_TRUE(log.empty());
    s.stage->addChild(parent);
    // These four come while addChild() runs, before any turn: preinitialize goes from parent to
    // child, initialize from child to parent. creationComplete waits for the turn and again starts
    // with the child.
    EXPECT_EQ(log, (std::vector<std::string>{"parent:preinitialize", "child:preinitialize", "child:initialize",
                                             "parent:initialize"}));
    s.settle();
    EXPECT_EQ(log.size(), 6u);
    EXPECT_EQ(log[4], "child:creationComplete");
    EXPECT_EQ(log[5], "parent:creationComplete");
    parent->removeFromParent();
    s.stage->addChild(parent);
    s.settle();
    EXPECT_EQ(log.size(), 6u) << "a component completes once";
}

TEST(Layout, CallLaterRunsAtTheNextUpdate) {
    UiScene s;
    auto group = std::make_shared<Group>();
    int calls = 0;
    group->callLater([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    s.settle();
    EXPECT_EQ(calls, 1);
    // The group is off the stage and this is its only owner, so reset() destroys it while the call
    // is still queued. The queue must then drop the call.
    group->callLater([&] { ++calls; });
    group.reset();
    s.settle();
    EXPECT_EQ(calls, 1) << "not after the component is gone";
}
