/*
 * Checks the puzzle page from the outside: its layout at normal and HD size, the size and help
 * buttons, the choice of picture and the award it sends. The page works on the one shared
 * PuzzleController, so the tests press buttons or drag pieces on the page and then read the result
 * from both. A test calls open() first, which waits out the fade of the pieces, and waits again
 * after a change of size before it drags. Award events are copied into `reports`, where they can
 * be read after dispatch.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>
#include "AppFixture.h"
#include "PuzzleHand.h"
#include "controller/PuzzleController.h"
#include "controller/SoundEffectController.h"
#include "controls/PuzzleActivity.h"
#include "enum/EmbededResources.h"
#include "enum/PuzzleType.h"
#include "event/ActivityGameEvent.h"
#include "event/PuzzleEvent.h"
#include "runtime/media/Sound.h"

namespace {

// A puzzle page on the app's stage, sized to the application as the
// activity screen sizes it, with the packaged pieces.
class PuzzleActivityTest : public AppFixture {
protected:
    void open(int w, int h) {
        startApp(w, h);
        page = std::make_shared<PuzzleActivity>();
        page->setWidth(Config::instance().applicationWidth());
        page->setHeight(Config::instance().applicationHeight());
        page->addEventListener(ActivityGameEvent::ACTIVITY_COMPLETED, [this](rt::Event& e) {
            reports.push_back(static_cast<ActivityGameEvent&>(e));
        });
        backend->stage().addChild(page);
        backend->loop().runTurn();
        backend->loop().runTurn();
        backend->advanceMs(500); // the pieces fade in
    }

    // Bounds are taken in stage coordinates at the moment of the tap, so a button that has moved,
    // as a newly selected one does, is still hit in its centre.
    void tapOn(const rt::DisplayObjectPtr& object) {
        const rt::Bounds b = object->boundsIn(&backend->stage());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    PuzzleHand hand() const { return {*backend, page->puzzleTilesArea(), page->puzzleArea()}; }
    // Every loose piece onto its place, top-most first; fails on a piece that does not go.
    void completeThePuzzle() const {
        // The loop runs once for each cell, so 15 pieces take 15 placements and a sixteenth must
        // fail. A failed ASSERT leaves only this helper; the calling test carries on.
        PuzzleHand h = hand();
        for (size_t i = 0; i < engine().cells().size(); ++i) ASSERT_TRUE(h.placeTopPiece());
        EXPECT_FALSE(h.placeTopPiece()) << "no piece left loose";
    }

    static PuzzleController& engine() { return PuzzleController::instance(); }
    static bool clicked() {
        // The slot may hold no sound yet, which counts as not clicked.
        const auto& sound = SoundEffectController::instance().slot().sound();
        return sound && sound->url().ends_with("click.mp3");
    }
    // The first random number r, then 0.5 for the scatter.
    static void drawNext(double r) {
        // The flag lives inside the installed function, so each call to drawNext gives one fresh
        // first number. Call it before the tap that starts a puzzle, because that tap draws the
        // picture.
        engine().setRandomSource([r, first = true]() mutable {
            const double v = first ? r : 0.5;
            first = false;
            return v;
        });
    }

    std::shared_ptr<PuzzleActivity> page;
    std::vector<ActivityGameEvent> reports;
};

} // namespace

TEST_F(PuzzleActivityTest, LaysOutTheBoardAndTheBarFromTheApplicationsSize) {
    struct Case {
        int w, h;
        double tilesW, tilesH, tilesX, tilesY, boardW, boardH, boardX, boardY, frame;
    };
    // The expected values follow from the stage size: at 1024 x 768 the tiles area is 0.97 of each
    // side (993.28 x 744.96) and the board 0.6 of the width (614.4), with the height kept in the
    // 780 x 520 proportion (409.6). Board positions are relative to the tiles area and centre the
    // board in it: (993.28 - 614.4) / 2 = 189.44. The HD row is double throughout.
    for (const Case& c : {Case{1024, 768, 993.28, 744.96, 15.36, 23.04, 614.4, 409.6, 189.44, 167.68, 780},
                         Case{2048, 1536, 1986.56, 1489.92, 30.72, 46.08, 1228.8, 819.2, 378.88, 335.36, 1560}}) {
        SCOPED_TRACE(c.w);
        open(c.w, c.h);
        const auto& tiles = page->puzzleTilesArea();
        const auto& board = page->puzzleArea();
        EXPECT_NEAR(tiles->width(), c.tilesW, 1e-9);
        EXPECT_NEAR(tiles->height(), c.tilesH, 1e-9);
        EXPECT_NEAR(tiles->x(), c.tilesX, 1e-9);
        EXPECT_NEAR(tiles->y(), c.tilesY, 1e-9);
        EXPECT_NEAR(board->width(), c.boardW, 1e-9);
        EXPECT_NEAR(board->height(), c.boardH, 1e-9);
        EXPECT_NEAR(board->x(), c.boardX, 1e-9);
        EXPECT_NEAR(board->y(), c.boardY, 1e-9);
        EXPECT_EQ(page->previewImage()->x(), board->x());
        EXPECT_EQ(page->previewImage()->width(), board->width());
        // The scale is the same in both cases, since board and frame double together: 1228.8 /
        // 1560 equals 614.4 / 780.
        EXPECT_NEAR(page->imageScale(), 614.4 / 780, 1e-12);
        EXPECT_EQ(page->boardFrameWidth(), c.frame);
        EXPECT_EQ(tiles->alpha(), 1);
        // The centres are doubled with the HD art, so each piece keeps its relative place.
        const auto& first = engine().cells().front();
        EXPECT_NEAR(first->centerPoint.x / board->width(), 174 / 780.0, 1e-12);
        EXPECT_EQ(engine().allowMiss(), c.w > 1280 ? 80 : 40);
        // The bar from W / 4, a little above the page; the selected 6 lower.
        EXPECT_NEAR(page->puzzleBar()->x(), c.w / 4.0, 1e-9);
        EXPECT_NEAR(page->puzzleBar()->y(), -0.02 * c.h, 1e-9);
        EXPECT_NEAR(page->btnPuzzleSmall()->y(), 0.015 * c.h, 1e-9);
        EXPECT_EQ(page->btnPuzzleMiddle()->y(), 0);
        EXPECT_NEAR(page->btnPuzzleMiddle()->x() - page->btnPuzzleSmall()->x(),
                    page->btnPuzzleSmall()->sourceWidth() + 0.028 * c.w, 1e-9);
        EXPECT_EQ(page->btnPuzzleSmall()->source(), EmbededResources::PuzzlesSixIconOn());
        EXPECT_EQ(engine().cells().size(), 6u);
        EXPECT_EQ(page->currentPuzzleType(), PuzzleType::LITTLE);
        // Each size needs a newly started app within one test. The SetUp after the last case
        // leaves a fixture for the framework's own TearDown to take apart.
        TearDown();
        SetUp();
    }
}

TEST_F(PuzzleActivityTest, PictureTwoComesUpForTheMiddleHalfOfTheRandomNumbers) {
    open(1024, 768);
    // The page opens with 6 pieces selected, and a tap on the selected size draws nothing. The
    // cycle therefore starts at the middle button and changes size with each tap, so each of the
    // six numbers is used.
    const std::shared_ptr<rt::Image> buttons[] = {page->btnPuzzleMiddle(), page->btnPuzzleBig(),
                                                  page->btnPuzzleSmall()};
    int turn = 0;
    // Pairs sit on both sides of the limits: 0.25 already belongs to picture 2 and 0.75 to picture
    // 3.
    for (auto [r, picture] : {std::pair{0.0, 1}, {0.2499, 1}, {0.25, 2}, {0.7499, 2}, {0.75, 3}, {0.9999, 3}}) {
        drawNext(r);
        tapOn(buttons[turn++ % 3]);
        EXPECT_EQ(page->pictureNumber(), picture) << r;
        EXPECT_EQ(engine().pictureNumber(), picture);
    }
}

TEST_F(PuzzleActivityTest, TheSelectedSizeKeepsItsPuzzleAndAnotherSizeStartsAfresh) {
    open(1024, 768);
    PuzzleHand h = hand();
    ASSERT_TRUE(h.placeTopPiece());
    // A copy of the cell pointers, so the comparison after the tap shows that the very same cells
    // are in play, not just equally many.
    const auto cells = engine().cells();
    ASSERT_EQ(std::count_if(cells.begin(), cells.end(), [](const auto& vo) { return vo->movedSuccessfull; }), 1);

    tapOn(page->btnPuzzleSmall());
    EXPECT_TRUE(clicked());
    EXPECT_EQ(engine().cells(), cells) << "the puzzle in progress goes on";
    EXPECT_EQ(page->btnPuzzleSmall()->source(), EmbededResources::PuzzlesSixIconOn());

    drawNext(0.9);
    tapOn(page->btnPuzzleBig());
    EXPECT_EQ(page->currentPuzzleType(), PuzzleType::LARGE);
    EXPECT_EQ(page->pictureNumber(), 3);
    EXPECT_EQ(engine().cells().size(), 15u);
    EXPECT_EQ(page->puzzleArea()->numChildren(), 0) << "the placed piece went too";
    for (const auto& vo : engine().cells()) EXPECT_FALSE(vo->movedSuccessfull);
    EXPECT_EQ(page->btnPuzzleBig()->source(), EmbededResources::PuzzlesFifteenIconOn());
    EXPECT_NEAR(page->btnPuzzleBig()->y(), 0.015 * 768, 1e-9);
    EXPECT_EQ(page->btnPuzzleSmall()->source(), EmbededResources::PuzzlesSixIcon());
    EXPECT_EQ(page->btnPuzzleSmall()->y(), 0);
    // No time has passed since the tap, so the fade is still at its start.
    EXPECT_EQ(page->puzzleTilesArea()->alpha(), 0) << "the new pieces fade in";
    backend->advanceMs(500);
    EXPECT_EQ(page->puzzleTilesArea()->alpha(), 1);
}

TEST_F(PuzzleActivityTest, HelpStaysOnAcrossSizesAndRefreshesUntilPressedAgain) {
    open(1024, 768);
    EXPECT_EQ(page->previewImage()->alpha(), 0);
    tapOn(page->btnPuzzleHelp());
    EXPECT_TRUE(clicked());
    EXPECT_EQ(page->btnPuzzleHelp()->source(), EmbededResources::PuzzleHelpOn());
    backend->advanceMs(500);
    EXPECT_DOUBLE_EQ(page->previewImage()->alpha(), 0.2);
    // A new size brings a new puzzle, and the help picture must follow it without being pressed
    // again.
    tapOn(page->btnPuzzleMiddle());
    backend->advanceMs(500);
    EXPECT_TRUE(page->helpShown());
    EXPECT_DOUBLE_EQ(page->previewImage()->alpha(), 0.2);
    EXPECT_TRUE(page->previewImage()->ready()) << "the 3 x 3 help picture of the drawn picture";
    page->refreshActivity();
    backend->advanceMs(500);
    EXPECT_DOUBLE_EQ(page->previewImage()->alpha(), 0.2);
    tapOn(page->btnPuzzleHelp());
    backend->advanceMs(500);
    EXPECT_FALSE(page->helpShown());
    EXPECT_EQ(page->previewImage()->alpha(), 0);
    EXPECT_EQ(page->btnPuzzleHelp()->source(), EmbededResources::PuzzleHelpOff());
}

TEST_F(PuzzleActivityTest, AFinishedPuzzleIsAnExcellentAwardWithItsPieces) {
    open(1024, 768);
    tapOn(page->btnPuzzleBig());
    backend->advanceMs(500); // the new pieces fade in, and take no finger before
    completeThePuzzle();
    // ASSERT rather than EXPECT, because the lines below index into the list.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].awardType, "excellentAward");
    EXPECT_EQ(reports[0].puzzlePieces, "15");
    EXPECT_EQ(std::get<std::string>(reports[0].resultValue), "largePuzzle");
    EXPECT_TRUE(reports[0].bubbles());

    // After the award: the same picture and size again, every piece loose.
    const int picture = page->pictureNumber();
    // Unlike a change of size, a refresh must not draw a new picture.
    page->refreshActivity();
    EXPECT_EQ(page->pictureNumber(), picture);
    EXPECT_EQ(page->currentPuzzleType(), PuzzleType::LARGE);
    EXPECT_EQ(page->puzzleArea()->numChildren(), 0);
    EXPECT_FALSE(engine().checkPuzzleState());
    tapOn(page->btnPuzzleSmall());
    backend->advanceMs(500);
    completeThePuzzle();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[1].puzzlePieces, "6");
    EXPECT_EQ(std::get<std::string>(reports[1].resultValue), "littlePuzzle");
}

TEST_F(PuzzleActivityTest, ADisposedPageSendsNothingWhenTheSharedEngineCompletes) {
    open(1024, 768);
    // The fixture still holds the page, so the silence has to come from dispose() and not from the
    // page's destruction. The event is dispatched by hand, which spares solving a puzzle.
    page->dispose();
    PuzzleEvent done(PuzzleEvent::PUZZLE_COMPLETE);
    engine().dispatchEvent(done);
    EXPECT_TRUE(reports.empty());
}
