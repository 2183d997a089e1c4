// Whole puzzle games from the cover, one per size, played as a checker from
// outside plays them: every position is read from the display tree (the
// JSON of --tree: names and bounds on the stage), every piece is dragged
// with press, move and release to where the puzzle screen's table puts it,
// and the game ends in the award popup with the puzzle's gold award.
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include "../src/AppFixture.h"
#include "controller/ViewController.h"
#include "controls/PuzzleActivity.h"
#include "controls/PuzzleTile.h"
#include "enum/EmbededResources.h"
#include "popup/ActivityCongratulationPopup.h"
#include "runtime/display/DisplayTreeWriter.h"
#include "runtime/display/Stage.h"
#include "runtime/io/JsonText.h"
#include "views/ActivityView.h"

namespace {

struct Box {
    std::string name;
    double x, y, w, h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
    bool contains(double px, double py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// What the tree shows: the objects that are visible, top-most last, and
// the loose pieces (the puzzle's pieces not inside its board) in order.
struct TreeView {
    std::vector<Box> all, loosePieces;

    explicit TreeView(const std::string& json) {
        const auto tree = rt::JsonText::parse(json);
        if (tree) walk(*tree, false);
    }
    std::optional<Box> find(const std::string& name) const {
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->name == name) return *it;
        return std::nullopt;
    }

private:
    void walk(const nlohmann::json& node, bool inBoard) {
        if (!node.value("visible", true) || node.value("alpha", 1.0) <= 0) return;
        const auto& b = node["bounds"];
        Box box{node.value("name", ""), b[0], b[1], b[2], b[3]};
        all.push_back(box);
        if (box.name.find("_part") != std::string::npos && !inBoard) loosePieces.push_back(box);
        for (const auto& child : node.value("children", nlohmann::json::array()))
            walk(child, inBoard || box.name == "puzzleArea");
    }
};

class PuzzleGameTest : public AppFixture {
protected:
    TreeView tree() const { return TreeView(rt::DisplayTreeWriter::write(backend->stage())); }

    void tap(const std::string& name) {
        const auto box = tree().find(name);
        ASSERT_TRUE(box) << name << " is not on the screen";
        backend->tap(box->cx(), box->cy());
    }

    // A point of the piece's box that the finger reaches: the stage's own
    // hit test answers with the piece (not another piece, the bar or the back button).
    std::optional<rt::Point> reachable(const Box& piece) const {
        for (double r = 0; r <= 0.45; r += 0.05)
            for (double fy : {0.5 - r, 0.5 + r})
                for (double fx : {0.5 - r, 0.5, 0.5 + r}) {
                    const double x = piece.x + piece.w * fx, y = piece.y + piece.h * fy;
                    for (auto hit = backend->stage().objectAt(x, y); hit; hit = nullptr) {
                        const rt::DisplayObject* o = hit.get();
                        while (o && !dynamic_cast<const PuzzleTile*>(o)) o = o->parent();
                        if (o && o->name() == piece.name) return rt::Point{x, y};
                    }
                }
        return std::nullopt;
    }

    // Drags one loose piece to its place on the board: the board's bounds give
    // the image scale, the piece's bounds its placed size (its loose size / 0.6),
    // and the size's table its centre.
    bool placeOnePiece(const PuzzleActivity::PuzzleSize& size) {
        const TreeView view = tree();
        const auto board = view.find("puzzleArea");
        if (!board) return false;
        const double s = board->w / PuzzleActivity::BOARD_FRAME_WIDTH;
        for (auto it = view.loosePieces.rbegin(); it != view.loosePieces.rend(); ++it) {
            const auto grab = reachable(*it);
            if (!grab) continue;
            const std::string cell = it->name.substr(it->name.size() - 2); // row and column from 1
            const int row = cell[0] - '1', col = cell[1] - '1';
            const double placedW = it->w / PuzzleTile::DRAG_SCALE, placedH = it->h / PuzzleTile::DRAG_SCALE;
            const double cornerX = board->x + size.columnCentres[col] * s - placedW / 2;
            const double cornerY = board->y + size.rowCentres[row] * s - placedH / 2;
            // The grab point stays where it was on the piece, at placed size.
            const double releaseX = cornerX + (grab->x - it->x) / PuzzleTile::DRAG_SCALE;
            const double releaseY = cornerY + (grab->y - it->y) / PuzzleTile::DRAG_SCALE;
            backend->pointerDown(grab->x, grab->y);
            backend->pointerMove(grab->x + 4, grab->y + 4);
            backend->pointerMove((grab->x + releaseX) / 2, (grab->y + releaseY) / 2);
            backend->pointerMove(releaseX, releaseY);
            backend->pointerUp(releaseX, releaseY);
            return true;
        }
        return false;
    }
};

} // namespace

TEST_F(PuzzleGameTest, EachSizeIsPlayedFromTheCoverToTheGoldAward) {
    const char* buttons[] = {"btnPuzzleSmall", "btnPuzzleMiddle", "btnPuzzleBig"};
    for (size_t i = 0; i < PuzzleActivity::SIZES().size(); ++i) {
        const auto& size = PuzzleActivity::SIZES()[i];
        SCOPED_TRACE(size.pieces);
        startApp(1024, 768);
        backend->advanceMs(1000);
        tap("btnActivity");
        backend->advanceMs(1000);
        tap("btnPuzzle");
        backend->advanceMs(1000);
        {
            const TreeView opened = tree();
            EXPECT_TRUE(opened.find("puzzleBar"));
            EXPECT_TRUE(opened.find("puzzleArea"));
            EXPECT_EQ(opened.loosePieces.size(), 6u) << "it opens with 6 pieces";
        }
        if (i > 0) {
            tap(buttons[i]);
            backend->advanceMs(600);
        }
        const size_t pieces = size.cols * size.rows;
        ASSERT_EQ(tree().loosePieces.size(), pieces);
        for (size_t placed = 0; placed < pieces; ++placed) {
            ASSERT_TRUE(placeOnePiece(size)) << "no loose piece to reach after " << placed;
            ASSERT_EQ(tree().loosePieces.size(), pieces - placed - 1) << "the drop did not place the piece";
        }
        backend->advanceMs(500);
        const auto& popup = ViewController::instance().activityView()->popup();
        ASSERT_TRUE(popup);
        EXPECT_EQ(popup->awardImage()->source(), EmbededResources::AwardPuzzlesGold());
        EXPECT_EQ(popup->awardImageName(), "puzzleGold");
        EXPECT_TRUE(tree().find("awardImage"));
        TearDown();
        SetUp();
    }
}
