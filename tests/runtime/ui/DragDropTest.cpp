/*
 * Feeds pointer events to a stage and checks what the drag manager and the swipe gesture make of
 * them. In the drag tests a press on the piece starts the drag, moving over the board lets it
 * accept, and the release gives the board its drop and then the piece its completion. The handlers
 * append to one log, so the tests check the order of events as well as their presence. The swipe
 * test replays a table of strokes, using a virtual clock for their duration.
 */
#include <gtest/gtest.h>
#include <any>
#include <string>
#include <vector>
#include "runtime/core/NativeApplication.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/ui/DragEvent.h"
#include "runtime/ui/DragManager.h"
#include "runtime/ui/Rect.h"
#include "runtime/ui/SwipeGesture.h"
#include "runtime/ui/TransformGestureEvent.h"
#include "UiScene.h"

using namespace rt;

namespace {

std::shared_ptr<Rect> rect(double x, double y, double w, double h) {
    auto r = std::make_shared<Rect>(Color::rgb(0x884422));
    r->setPosition(x, y);
    r->setWidth(w);
    r->setHeight(h);
    return r;
}

// The piece covers 10 to 50 on both axes, the board x 200 to 500 and y 100 to 300, the shelf x 600
// to 700 and y 100 to 200. The handlers capture this, so a scene must not be copied or moved.
struct DragScene : UiScene {
    std::shared_ptr<Rect> piece = rect(10, 10, 40, 40);
    std::shared_ptr<Rect> board = rect(200, 100, 300, 200); // accepts "img"
    std::shared_ptr<Rect> shelf = rect(600, 100, 100, 100); // accepts nothing
    std::vector<std::string> log;
    std::vector<Point> drops;

    DragScene() {
        stage->addChild(piece);
        stage->addChild(board);
        stage->addChild(shelf);
        piece->addEventListener(MouseEvent::MOUSE_DOWN, [this](Event& e) {
            auto source = std::make_shared<DragSource>();
            // The std::any holds a shared_ptr<Rect>, and the any_cast in the drop handler must
            // name exactly that type or it throws.
            source->addData(std::any(piece), "img");
            auto image = rect(0, 0, 40, 40);
            DragManager::instance().doDrag(piece, source, static_cast<MouseEvent&>(e).stagePoint(), image, 5, 5, 0.75);
        });
        // Acceptance is given on entry. A target that never calls acceptDragDrop gets no drop, and
        // the drag completes as not dropped.
        board->addEventListener(DragEvent::DRAG_ENTER, [this](Event& e) {
            if (static_cast<DragEvent&>(e).dragSource()->hasFormat("img")) DragManager::instance().acceptDragDrop(board);
        });
        board->addEventListener(DragEvent::DRAG_EXIT, [this](Event&) { log.push_back("exit"); });
        board->addEventListener(DragEvent::DRAG_DROP, [this](Event& e) {
            auto& d = static_cast<DragEvent&>(e);
            log.push_back("drop");
            drops.push_back({d.localX(), d.localY()});
            EXPECT_EQ(std::any_cast<std::shared_ptr<Rect>>(d.dragSource()->dataForFormat("img")), piece);
        });
        // Completion goes to the piece that started the drag, whether or not a target took the
        // data.
        piece->addEventListener(DragEvent::DRAG_COMPLETE, [this](Event& e) {
            log.push_back(static_cast<DragEvent&>(e).dropped() ? "complete:dropped" : "complete:none");
        });
    }

    // Presses inside the piece, visits each point and releases at the last one. The path must not
    // be empty, because back() is read. Points between the listed ones are never visited.
    void drag(std::vector<Point> path) {
        stage->pointerDown(20, 20);
        settle();
        for (auto p : path) {
            stage->pointerMove(p.x, p.y);
            settle();
        }
        stage->pointerUp(path.back().x, path.back().y);
        settle();
    }
};

} // namespace

TEST(DragDrop, DropOnAnAcceptingTargetGivesItsOwnCoordinates) {
    DragScene s;
    s.stage->pointerDown(20, 20);
    // Read without settling first: the drag has to start within the press itself.
    auto image = DragManager::instance().dragImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->alpha(), 0.75);
    EXPECT_EQ(image->x(), 15) << "the piece's corner plus the offset";
    s.stage->pointerMove(250, 150);
    // The pointer went from 20 to 250, which is 230 to the right, so the image goes from 15 to
    // 245.
    EXPECT_EQ(image->x(), 245) << "and it follows the pointer";
    // The image now covers x 245 to 285 and y 145 to 185, so it lies over this very point. If it
    // could be hit, it would hide the board from the drag.
    EXPECT_EQ(s.stage->objectAt(250, 150), s.board) << "the image is never hit";
    s.stage->pointerUp(250, 150);
    EXPECT_EQ(s.log, (std::vector<std::string>{"drop", "complete:dropped"}));
    ASSERT_EQ(s.drops.size(), 1u);
    // Stage point (250, 150) less the board's corner (200, 100).
    EXPECT_EQ(s.drops[0], (Point{50, 50}));
    EXPECT_FALSE(image->parent());
    EXPECT_FALSE(DragManager::instance().isDragging());
}

TEST(DragDrop, MissAndDropOutsideEveryTargetDeliverNothing) {
    struct Case {
        const char* what;
        std::vector<Point> path;
        std::vector<std::string> log;
    };
    // An exit is expected only where the board was entered first. The shelf has no handlers and
    // logs nothing, and (400, 500) lies below the board's lower edge at 300, so that drag never
    // touches it.
    const std::vector<Case> cases = {
        {"released on a target that did not accept", {{300, 150}, {650, 150}}, {"exit", "complete:none"}},
        {"released on the bare stage", {{400, 500}}, {"complete:none"}},
        {"entered, left, released outside", {{250, 150}, {100, 400}}, {"exit", "complete:none"}},
    };
    for (const auto& c : cases) {
        DragScene s;
        s.drag(c.path);
        EXPECT_EQ(s.log, c.log) << c.what;
        EXPECT_TRUE(s.drops.empty()) << c.what;
    }
}

TEST(DragDrop, EndsEvenWhenTheReleaseIsStoppedOrTheAppLeavesTheFront) {
    {
        DragScene s;
        // The board swallows its own releases; the drag must still end there.
        s.board->addEventListener(MouseEvent::MOUSE_UP, [](Event& e) { e.stopPropagation(); });
        // The drop must arrive although the release never travels past the board, so the drag's
        // end cannot depend on that event bubbling up to the stage.
        s.drag({{250, 150}});
        EXPECT_EQ(s.log, (std::vector<std::string>{"drop", "complete:dropped"}));
        EXPECT_FALSE(DragManager::instance().isDragging());
    }
    {
        DragScene s;
        s.stage->pointerDown(20, 20);
        s.stage->pointerMove(250, 150);
        // Losing the front cancels at once: the board gets an exit instead of a drop even though
        // it had accepted.
        NativeApplication::instance().setActive(false);
        EXPECT_FALSE(DragManager::instance().isDragging());
        EXPECT_EQ(s.log, (std::vector<std::string>{"exit", "complete:none"}));
        // Active again before the release, so the late release is delivered to an application in
        // front with no drag left to finish.
        NativeApplication::instance().setActive(true);
        s.stage->pointerUp(250, 150);
        EXPECT_TRUE(s.drops.empty()) << "a cancelled drag drops nothing later";
    }
}

TEST(Swipe, HorizontalStrokesOnTheTargetTable) {
    struct Case {
        const char* what;
        Point from, to;
        long long ms;
        // Expected offsetX of each swipe event: 1 for right, -1 for left, empty when no swipe may
        // be reported.
        std::vector<int> offsets;
    };
    // Each failing row breaks one condition: 20 across is too little, 60 across against 200 down
    // is too steep, 200 across in 2000 ms is too slow, and (500, 500) lies outside the 400 by 400
    // area.
    const std::vector<Case> cases = {
        {"to the right", {100, 100}, {300, 110}, 200, {1}},
        {"to the left", {300, 100}, {100, 90}, 200, {-1}},
        {"too short", {100, 100}, {120, 100}, 100, {}},
        {"mostly vertical", {100, 100}, {160, 300}, 200, {}},
        {"too slow", {100, 100}, {300, 100}, 2000, {}},
        {"started off the target", {500, 500}, {700, 500}, 100, {}},
    };
    for (const auto& c : cases) {
        UiScene s;
        auto area = rect(0, 0, 400, 400);
        s.stage->addChild(area);
        SwipeGesture gesture(area);
        std::vector<int> offsets;
        area->addEventListener(TransformGestureEvent::GESTURE_SWIPE, [&](Event& e) {
            offsets.push_back(static_cast<int>(static_cast<TransformGestureEvent&>(e).offsetX()));
        });
        s.stage->pointerDown(c.from.x, c.from.y);
        // Time has to pass between press and move. Without this every stroke would take no time
        // and the slow row could not be told from a fast one.
        s.v.advance(c.ms);
        s.stage->pointerMove(c.to.x, c.to.y);
        s.stage->pointerUp(c.to.x, c.to.y);
        EXPECT_EQ(offsets, c.offsets) << c.what;
    }
}
