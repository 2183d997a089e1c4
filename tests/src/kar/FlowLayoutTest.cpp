/*
 * Checks where a flow layout places boxes and which sizes it reports, against numbers worked out
 * by hand. Three of the tests put a group on the stage and settle the scene, and only then read
 * positions, content sizes and measured sizes. The other calls the measurement directly, because
 * the result differs before a width has been given. The expected numbers rest on a gap of 5
 * between boxes and between rows, which no test sets.
 */
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "kar/utility/FlowLayout.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Rect.h"
#include "runtime/ui/VerticalLayout.h"
#include "runtime/ui/UiScene.h"

namespace {

// A flow group of boxes 20 high and of the given widths, placed in width W.
struct Flow {
    UiScene scene;
    std::shared_ptr<rt::Group> group = std::make_shared<rt::Group>();
    std::shared_ptr<FlowLayout> layout = std::make_shared<FlowLayout>();
    std::vector<std::shared_ptr<rt::Rect>> boxes;

    explicit Flow(const std::vector<double>& widths) {
        group->setLayout(layout);
        for (double w : widths) {
            auto box = std::make_shared<rt::Rect>();
            box->setWidth(w);
            box->setHeight(20);
            group->addChild(box);
            boxes.push_back(box);
        }
    }
    // "x,y" of every box.
    std::string places() const {
        // Coordinates are cut to whole numbers, so a box at x 45.2 reads as 45.
        std::string out;
        for (const auto& b : boxes)
            out += (out.empty() ? "" : " ") + std::to_string(static_cast<int>(b->x())) + "," +
                   std::to_string(static_cast<int>(b->y()));
        return out;
    }
};

} // namespace

TEST(FlowLayoutTest, RowsWrapWhereTheNextRightEdgeWouldPassTheWidth) {
    struct Case {
        const char* what;
        std::vector<double> widths;
        double width, paddingLeft, paddingRight;
        const char* places;
        double contentWidth, contentHeight;
    };
    for (const auto& c : {
             // The third box would end at 40 + 5 + 40 + 5 + 40 = 130. At width 130 it stays; at
             // 129 it opens a row at y 20 + 5 = 25. A box wider than the group wraps even from a
             // row that holds nothing, hence y 25 for the box of 200. In the last case the content
             // ends at 85.4 and is reported as 86.
             Case{"fits exactly", {40, 40, 40}, 130, 0, 0, "0,0 45,0 90,0", 130, 20},
             Case{"one pixel short", {40, 40, 40}, 129, 0, 0, "0,0 45,0 0,25", 85, 45},
             Case{"a row per box", {40, 40, 40}, 50, 0, 0, "0,0 0,25 0,50", 40, 70},
             Case{"too wide for any row leaves the first empty", {200, 30}, 100, 0, 0, "0,25 0,50", 200, 70},
             Case{"padding narrows the rows on both sides", {35, 35}, 100, 10, 10, "10,0 10,25", 55, 45},
             Case{"fractional sizes round the content up", {40.2, 40.2}, 200, 0, 0, "0,0 45,0", 86, 20},
         }) {
        SCOPED_TRACE(c.what);
        Flow f(c.widths);
        f.layout->setPaddingLeft(c.paddingLeft);
        f.layout->setPaddingRight(c.paddingRight);
        f.group->setWidth(c.width);
        f.scene.stage->addChild(f.group);
        f.scene.settle();
        EXPECT_EQ(f.places(), c.places);
        EXPECT_DOUBLE_EQ(f.group->contentWidth(), c.contentWidth);
        EXPECT_DOUBLE_EQ(f.group->contentHeight(), c.contentHeight);
        EXPECT_DOUBLE_EQ(f.group->measuredHeight(), c.contentHeight) << "measured again in the width given";
    }
}

TEST(FlowLayoutTest, BeforeAnyPlacementEverythingMeasuresInOneRow) {
    Flow f({30, 50.5, 20});
    f.layout->setPaddingLeft(2);
    f.layout->setPaddingRight(3);
    f.layout->measure(*f.group);
    // The sum is 115.5, so 116 is expected. The smallest width is that of the widest box with its
    // padding, 55.5 rounded up to 56.
    EXPECT_DOUBLE_EQ(f.group->measuredWidth(), std::ceil(2 + 30 + 5 + 50.5 + 5 + 20 + 3));
    EXPECT_DOUBLE_EQ(f.group->measuredHeight(), 20);
    EXPECT_DOUBLE_EQ(f.group->measuredMinWidth(), std::ceil(2 + 50.5 + 3));
    EXPECT_DOUBLE_EQ(f.group->measuredMinHeight(), 0);
}

TEST(FlowLayoutTest, AnExcludedBoxTakesNoPlaceAndAnEmptyGroupKeepsItsSize) {
    Flow f({40, 40, 40});
    f.boxes[1]->setIncludeInLayout(false);
    f.boxes[1]->setPosition(7, 7);
    f.group->setWidth(300);
    f.scene.stage->addChild(f.group);
    f.scene.settle();
    EXPECT_EQ(f.places(), "0,0 7,7 45,0");
    EXPECT_DOUBLE_EQ(f.group->contentWidth(), 85);

    // The loop walks the test's own list, so removing children does not disturb it. With no child
    // left, the layout leaves the last sizes standing instead of setting them to 0.
    for (auto& b : f.boxes) f.group->removeChild(b);
    f.group->invalidateSize();
    f.group->invalidateDisplayList();
    f.scene.settle();
    EXPECT_DOUBLE_EQ(f.group->contentWidth(), 85);
    EXPECT_DOUBLE_EQ(f.group->contentHeight(), 20);
    EXPECT_DOUBLE_EQ(f.group->measuredWidth(), 85);
}

// Full-text use: the flow takes its parent's width, wraps, and the parent
// makes room for the rows at once.
TEST(FlowLayoutTest, WrappingInAParentsWidthGrowsTheParent) {
    // Two boxes end at 85 and a third would end at 130, past 90, so five boxes take three rows: 3
    // * 20 + 2 * 5 = 70.
    Flow f({40, 40, 40, 40, 40});
    auto parent = std::make_shared<rt::Group>();
    parent->setLayout(std::make_shared<rt::VerticalLayout>());
    parent->setWidth(90);
    f.group->setPercentWidth(100);
    parent->addChild(f.group);
    f.scene.stage->addChild(parent);
    f.scene.settle();
    EXPECT_EQ(f.places(), "0,0 45,0 0,25 45,25 0,50");
    EXPECT_DOUBLE_EQ(f.group->height(), 70);
    EXPECT_DOUBLE_EQ(parent->measuredHeight(), 70);
}
