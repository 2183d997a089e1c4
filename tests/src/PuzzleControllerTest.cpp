/*
 * Tests the puzzle engine without the activity page: where a dropped piece snaps, how loose pieces
 * scatter, when completion is reported and what a new puzzle leaves behind. A test calls start()
 * to write piece pictures and build the areas, then init() to hand the engine its tables, and then
 * moves pieces with simulated pointer input. The engine is a shared instance that writes into the
 * fixture's `tiles` and `board`, so results are read from the parent, position and state of the
 * pieces. Tests that loop over cases tear the fixture down and set it up again between them.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "AppFixture.h"
#include "PuzzleHand.h"
#include "controller/PuzzleController.h"
#include "controller/SoundEffectController.h"
#include "event/PuzzleEvent.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/PngCodec.h"
#include "runtime/media/Sound.h"
#include "runtime/ui/DragManager.h"
#include "runtime/ui/Rect.h"

namespace {

// The engine on a plain stage: a tiles area at the stage's corner with a
// transparent backdrop that takes drops in its margins, a board centred in
// it, and pieces that are opaque 200 x 180 pictures of the install folder
// made for the test, so every corner and tolerance is a whole number.
class PuzzleControllerTest : public AppFixture {
protected:
    static constexpr double PIECE_W = 200, PIECE_H = 180;

    void TearDown() override {
        // Pictures cached from this test's install folder must not serve the next test, which
        // writes its own.
        rt::PictureLibrary::instance().clear();
        AppFixture::TearDown();
    }

    void start(int stageW, int stageH, double tilesW, double tilesH, double boardW, double boardH) {
        startApp(stageW, stageH);
        const auto install = storage / "install";
        rt::Raster raster(static_cast<int>(PIECE_W), static_cast<int>(PIECE_H));
        for (int i = 0; i < raster.width() * raster.height() * 4; ++i) raster.data()[i] = 200;
        const auto png = rt::PngCodec::encode(raster);
        for (const char* folder : {"assets/images/puzzle/1", "assets/images/hd/puzzle/1"}) {
            std::filesystem::create_directories(install / folder);
            // Each prefix gets the full 3 x 5 set of names, from 3x2_part11.png to 3x2_part35.png
            // for instance. The smaller grids use only part of them, which keeps the loops the
            // same for each grid.
            for (const char* prefix : {"3x2", "3x3", "3x5"})
                for (int r = 1; r <= 3; ++r)
                    for (int c = 1; c <= 5; ++c) {
                        std::ofstream out(install / folder / (std::string(prefix) + "_part" + std::to_string(r) +
                                                              std::to_string(c) + ".png"),
                                          std::ios::binary);
                        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
                    }
        }
        rt::AppFolders::instance().setInstallFolder(install);
        // Cleared after the folder is switched, so that pictures already loaded from the former
        // folder are not used in place of the ones just written.
        rt::PictureLibrary::instance().clear();

        tiles = std::make_shared<rt::Group>();
        tiles->setWidth(tilesW);
        tiles->setHeight(tilesH);
        auto backdrop = std::make_shared<rt::Rect>(rt::Color::rgb(0, 0));
        backdrop->setWidth(tilesW);
        backdrop->setHeight(tilesH);
        tiles->addChild(backdrop);
        board = std::make_shared<rt::Group>();
        board->setWidth(boardW);
        board->setHeight(boardH);
        // With a 1000 x 700 area and a 780 x 520 board this gives (110, 90), the offsets that the
        // snap test adds to turn board positions into tile positions.
        board->setPosition((tilesW - boardW) / 2, (tilesH - boardH) / 2);
        tiles->addChild(board);
        backend->stage().addChild(tiles);
        engine().addEventListener(PuzzleEvent::PUZZLE_COMPLETE, [this](rt::Event&) { ++completions; });
    }

    static PuzzleController& engine() { return PuzzleController::instance(); }

    // The tables of a grid, with the centres of the 3 x 2 picture where it has them.
    void init(unsigned rows, unsigned cols, double scale, PuzzleController::PointTable centres = {}) {
        const std::string prefix = cols == 5 ? "3x5" : rows == 2 ? "3x2" : "3x3";
        PuzzleController::NameTable names(rows);
        if (centres.empty()) centres.assign(rows, std::vector<rt::Point>(cols));
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < cols; ++c) {
                names[r].push_back(prefix + "_part" + std::to_string(r + 1) + std::to_string(c + 1));
                if (centres[r][c] == rt::Point{}) centres[r][c] = {174.0 + 200 * c, 135.0 + 210 * r};
            }
        engine().init(rows, cols, names, centres, board, tiles, 1, scale);
        backend->loop().runTurn();
    }

    // The cell refers to its piece weakly, so the result is null once the piece is gone; an index
    // past the last cell throws.
    PuzzleTilePtr piece(size_t i) const { return engine().cells().at(i)->puzzleTile.lock(); }

    // Picks out the pieces alone; the backdrop and the board are children of the tiles area too.
    std::vector<PuzzleTilePtr> piecesIn(const rt::DisplayObjectContainer& area) const {
        std::vector<PuzzleTilePtr> out;
        for (const auto& child : area.children())
            if (auto tile = std::dynamic_pointer_cast<PuzzleTile>(child)) out.push_back(tile);
        return out;
    }

    rt::Point target(const PuzzleTilePtr& tile) const { return PuzzleHand::target(*tile); }

    // Grabs the piece 30 px into its loose picture (dragX = dragY = 50) from a
    // free spot and lets it go where its placed-size corner lands on the
    // board at boardCorner.
    void dragTo(const PuzzleTilePtr& tile, rt::Point boardCorner) {
        tiles->addChild(tile);
        // In a 1000 x 700 area the piece stands at (870, 580), and its loose size of 120 x 108
        // still fits inside. The grab point at (900, 610) lies just past the board's right edge at
        // 890, so the press does not start over the board.
        tile->setToMovedPlace({tiles->width() - 130, tiles->height() - 120});
        backend->loop().runTurn();
        PuzzleHand{*backend, tiles, board}.drag(*tile, {30, 30}, boardCorner);
    }

    static std::string lastEffect() {
        const auto& sound = SoundEffectController::instance().slot().sound();
        return sound ? std::filesystem::path(sound->url()).filename().string() : "-";
    }

    std::shared_ptr<rt::Group> tiles, board;
    double scale = 1;
    int completions = 0;
};

} // namespace

TEST_F(PuzzleControllerTest, ASnapNeedsTheCornerWithinTheToleranceAndTheBoardPositionAboveMinusIt) {
    struct Case {
        bool hd;
        double dx, dy;     // from the target corner, or absolute with absolute
        bool absolute;     // board position given outright (target corner at -5, -5)
        const char* result; // "placed", "loose" (disarmed) or "armed" (too far left or up)
    };
    // Both limits are strict. With the first centre at (95, 85) the target corner is (95 - 100, 85
    // - 90) = (-5, -5). A drop at x = -39 is 34 away and above -40, so it is placed; at x = -40 it
    // is only 35 away, well within the tolerance, yet the position is no longer above -40 and the
    // piece stays armed. The relative cases test the distance alone: 39 snaps, 40 does not.
    const Case cases[] = {
        {false, 39, 39, false, "placed"}, {false, -39, -39, false, "placed"}, {false, 40, 0, false, "loose"},
        {false, 0, 40, false, "loose"},   {true, 79, 79, false, "placed"},    {true, 80, 0, false, "loose"},
        {false, -39, -5, true, "placed"}, {false, -40, -5, true, "armed"},    {false, -5, -40, true, "armed"},
        {true, -79, -5, true, "placed"},  {true, -80, -5, true, "armed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hd ? "HD " : "") + std::to_string(c.dx) + "," + std::to_string(c.dy));
        start(c.hd ? 2048 : 1024, c.hd ? 1536 : 768, 1000, 700, 780, 520);
        // Board frame = board pixels (s = 1); the first centre puts the target corner at (-5, -5).
        PuzzleController::PointTable centres(2, std::vector<rt::Point>(3));
        if (c.absolute) centres[0][0] = {95, 85};
        init(2, 3, 1, centres);
        EXPECT_EQ(engine().allowMiss(), c.hd ? 80 : 40);
        auto tile = piece(0);
        const rt::Point t = target(tile);
        const rt::Point corner = c.absolute ? rt::Point{c.dx, c.dy} : rt::Point{t.x + c.dx, t.y + c.dy};
        dragTo(tile, corner);
        // Placed is asked first, so the armed flag only tells apart the two ways in which a drop
        // can fail to snap.
        const std::string result = tile->puzzleVO()->movedSuccessfull ? "placed" : tile->armed() ? "armed" : "loose";
        EXPECT_EQ(result, c.result);
        if (result == "placed") {
            EXPECT_EQ(tile->parent(), board.get());
            // The piece jumps to its exact place instead of keeping the error of the drop: with a
            // centre at 174 it ends at x = 74, whether it was let go at 35 or at 113.
            EXPECT_EQ(tile->x(), tile->puzzleVO()->centerPoint.x - PIECE_W / 2);
            EXPECT_EQ(tile->tileWidth(), PIECE_W) << "at placed size";
            EXPECT_EQ(lastEffect(), "puzzle_correct_drop.mp3");
        } else {
            EXPECT_EQ(tile->parent(), tiles.get());
            // The loose corner keeps the grab point under the finger: x + 0.4 x dragX.
            EXPECT_EQ(tile->x(), 110 + corner.x + 20);
            EXPECT_EQ(tile->y(), 90 + corner.y + 20);
            EXPECT_DOUBLE_EQ(tile->tileWidth(), PIECE_W * 0.6);
            EXPECT_EQ(lastEffect(), "puzzle_drop.mp3");
        }
        EXPECT_FALSE(rt::DragManager::instance().isDragging());
        TearDown();
        SetUp();
    }
}

TEST_F(PuzzleControllerTest, PiecesScatterToTheLeftTheRightAndTheBottomMargins) {
    struct Case {
        unsigned rows, cols;
        int left, right, bottom;
    };
    for (const Case c : {Case{2, 3, 3, 3, 0}, Case{3, 3, 4, 4, 1}, Case{3, 5, 7, 7, 1}}) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        // The activity's numbers at 1024 x 768.
        start(1024, 768, 993.28, 744.96, 614.4, 409.6);
        scale = 614.4 / 780;
        int draws = 0;
        // Gives 0.25, 0.5, 0.75, 0 in turn, so the low end of the range is covered as well, and
        // counts the calls.
        engine().setRandomSource([&draws] { return (++draws % 4) / 4.0; });
        init(c.rows, c.cols, scale);
        EXPECT_EQ(draws, static_cast<int>(c.rows * c.cols)) << "a fresh number for every piece";
        // A left piece lies within one cell of the edge; the bottom row's piece
        // starts a cell in, so a piece right of the middle is a right one.
        const double cellW = std::floor(614.0 / c.cols);
        int left = 0, right = 0, bottom = 0;
        for (const auto& tile : piecesIn(*tiles)) {
            const double x = tile->x(), y = tile->y();
            EXPECT_DOUBLE_EQ(tile->tileWidth(), PIECE_W * scale * 0.6);
            EXPECT_EQ(x, std::trunc(x));
            EXPECT_TRUE(x >= 0 && y >= 0 && x <= 993.28 && y <= 744.96) << x << "," << y;
            // The order of the checks matters: a bottom piece is counted only if it lies neither
            // in the left cell nor right of the middle. A piece that fits none of the three is
            // left out, and the totals below then fall short.
            if (x < cellW) ++left;
            else if (x > 993.28 / 2) ++right;
            else if (y >= board->y() + board->height()) ++bottom;
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(bottom, c.bottom);
        EXPECT_TRUE(piecesIn(*board).empty());
        TearDown();
        SetUp();
    }
}

TEST_F(PuzzleControllerTest, TheLastPieceCompletesOnceUntilARefresh) {
    start(1024, 768, 1000, 700, 780, 520);
    init(3, 3, 1);
    // The checks come before each drop, so completion reported at the eighth piece or earlier
    // would fail here.
    for (size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(completions, 0);
        EXPECT_FALSE(engine().checkPuzzleState());
        dragTo(piece(i), target(piece(i)));
    }
    EXPECT_TRUE(engine().checkPuzzleState());
    EXPECT_EQ(completions, 1);
    // A placed piece cannot be picked up again.
    const rt::Point p = piece(4)->localToGlobal({100, 90});
    backend->pointerDown(p.x, p.y);
    backend->pointerMove(p.x + 40, p.y + 40);
    EXPECT_FALSE(rt::DragManager::instance().isDragging());
    backend->pointerUp(p.x + 40, p.y + 40);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(piece(4)->parent(), board.get());

    engine().refresh();
    EXPECT_FALSE(engine().checkPuzzleState());
    EXPECT_TRUE(piecesIn(*board).empty());
    ASSERT_EQ(piecesIn(*tiles).size(), 9u);
    for (const auto& tile : piecesIn(*tiles)) {
        EXPECT_FALSE(tile->puzzleVO()->movedSuccessfull);
        EXPECT_DOUBLE_EQ(tile->tileWidth(), PIECE_W * 0.6);
    }
    // Placing the pieces a second time shows that the refresh also rearms the report, not only the
    // pieces.
    for (size_t i = 0; i < 9; ++i) dragTo(piece(i), target(piece(i)));
    EXPECT_EQ(completions, 2) << "the same puzzle once more";
}

TEST_F(PuzzleControllerTest, ANewInitLeavesOnlyItsOwnLoosePieces) {
    start(1024, 768, 1000, 700, 780, 520);
    init(3, 3, 1);
    // Holding the two old pieces keeps their addresses from being reused, so the comparisons with
    // the new pieces below are sound. One cannot be mistaken for the other.
    const auto old0 = piece(0), old1 = piece(1);
    dragTo(old0, target(old0));
    dragTo(old1, target(old1));
    ASSERT_EQ(piecesIn(*board).size(), 2u);
    init(3, 5, 1);
    EXPECT_TRUE(piecesIn(*board).empty());
    const auto loose = piecesIn(*tiles);
    EXPECT_EQ(loose.size(), 15u);
    EXPECT_EQ(engine().cells().size(), 15u);
    for (const auto& tile : loose) {
        EXPECT_NE(tile, old0);
        EXPECT_NE(tile, old1);
        EXPECT_FALSE(tile->puzzleVO()->movedSuccessfull);
    }
    // Other children of the areas stay.
    EXPECT_EQ(tiles->numChildren(), 2 + 15);
}

TEST_F(PuzzleControllerTest, ADropOutsideTheTilesAreaLeavesThePieceWhereItWas) {
    start(1024, 768, 1000, 600, 780, 520);
    // Moves the area down so that the top 150 px of the stage lie outside it; the release at y =
    // 60 falls in that strip. The area still ends at 750, within the stage's 768.
    tiles->setPosition(0, 150);
    init(2, 3, 1);
    auto tile = piece(2);
    tiles->addChild(tile);
    tile->setToMovedPlace({850, 450});
    backend->loop().runTurn();
    const rt::Point grab = tile->localToGlobal({30, 30});
    backend->pointerDown(grab.x, grab.y);
    // The short move starts the drag, and the long one carries it out of the area. The piece
    // itself stays in its place meanwhile, so nothing has to be put back.
    backend->pointerMove(grab.x + 5, grab.y);
    backend->pointerMove(grab.x - 300, 60);
    ASSERT_TRUE(rt::DragManager::instance().isDragging());
    backend->pointerUp(grab.x - 300, 60);
    EXPECT_EQ(tile->x(), 850);
    EXPECT_EQ(tile->y(), 450);
    EXPECT_EQ(lastEffect(), "-") << "no drop sound";
}

TEST_F(PuzzleControllerTest, OnlyAPressedPieceStartsADrag) {
    start(1024, 768, 1000, 700, 780, 520);
    init(2, 3, 1);
    auto tile = piece(0);
    dragTo(tile, {-300, -5}); // too far left: loose and still armed
    // The piece must be armed here, or the check below would pass for the wrong reason: it is
    // meant to show that being armed is not enough without a press.
    ASSERT_TRUE(tile->armed());
    const rt::Point over = tile->localToGlobal({30, 30});
    backend->pointerMove(over.x, over.y);
    backend->pointerMove(over.x + 20, over.y + 20);
    EXPECT_FALSE(rt::DragManager::instance().isDragging()) << "a mouse passing over it";
    // The drag image shows the piece at placed size, 0.75 opaque, the grab point under the pointer.
    backend->pointerDown(over.x + 20, over.y + 20);
    backend->pointerMove(over.x + 25, over.y + 25);
    const auto image = rt::DragManager::instance().dragImage();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->alpha(), 0.75);
    EXPECT_EQ(image->width(), PIECE_W);
    const rt::Point grabbed = tile->localToGlobal({0, 0});
    // dragX is measured in the placed-size picture, while the press was 30 + 20 = 50 px into the
    // loose one, so it is about 50 / 0.6 = 83.3. Scaled by 0.6 it leads back to the press point,
    // and the tolerance of 1 px leaves room for rounding: 83 would give 49.8.
    EXPECT_NEAR(image->x(), over.x + 25 - tile->dragX(), 1e-9);
    EXPECT_NEAR(grabbed.x + 0.6 * tile->dragX(), over.x + 20, 1.0);
    // Ends the drag, so that none is still running when the fixture is torn down.
    backend->pointerUp(over.x + 25, over.y + 25);
}
