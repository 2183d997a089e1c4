/*
 * Runs one jigsaw at a time: makes a cell and a tile for each part of the picture, strews the
 * tiles around the board and judges the drops. init() fills m_cells row by row, and scatter()
 * walks them in that order, asking scatterPoint() for each place. Drag events from the tiles area
 * go through pieceOf(), which lets only the current puzzle's pieces pass; a drop then either fixes
 * the piece in the board or leaves it loose. The movedSuccessfull flags of the cells are the state
 * that drops, refresh() and checkPuzzleState() share.
 */
#include "controller/PuzzleController.h"
#include <algorithm>
#include <cmath>
#include <random>
#include "component/book/Book.h"
#include "controller/SoundEffectController.h"
#include "event/PuzzleEvent.h"
#include "runtime/ui/DragManager.h"

PuzzleController::PuzzleController() {
    // The generator lives inside the mutable lambda, so its state moves on from call to call
    // instead of being seeded anew each time.
    m_random = [generator = std::mt19937{std::random_device{}()}]() mutable {
        return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    };
}

std::string PuzzleController::piecePath(int pictureNumber, const std::string& name, bool hd) {
    return std::string(hd ? "assets/images/hd/puzzle/" : "assets/images/puzzle/") + std::to_string(pictureNumber) +
           "/" + name + ".png";
}

void PuzzleController::init(unsigned rows, unsigned cols, const NameTable& names, const PointTable& centerPoints,
                            const std::shared_ptr<rt::Group>& puzzleArea, const std::shared_ptr<rt::Group>& tilesArea,
                            int pictureNumber, double imageScale) {
    // Pieces of the puzzle before, wherever they lie now.
    for (const auto& area : {m_tilesArea.lock(), m_puzzleArea.lock(), tilesArea, puzzleArea}) {
        // Either pair can be null: the old areas at the first init() or after their page went, the
        // new ones as passed in.
        if (!area) continue;
        // Backwards, because removing a child shifts those after it and a forward walk would skip
        // some.
        for (int i = area->numChildren() - 1; i >= 0; --i)
            if (std::dynamic_pointer_cast<PuzzleTile>(area->getChildAt(i))) area->removeChildAt(i);
    }
    m_cells.clear();
    if (auto old = m_tilesArea.lock(); old && old != tilesArea) old->removeListenersOf(this);

    m_rows = rows;
    m_cols = cols;
    // scatterPoint() derives the cell size from these stored sizes, but the margins from the
    // areas' current sizes.
    m_boardWidth = puzzleArea ? std::trunc(puzzleArea->width()) : 0;
    m_boardHeight = puzzleArea ? std::trunc(puzzleArea->height()) : 0;
    m_imageScale = imageScale;
    m_pictureNumber = pictureNumber;
    m_puzzleArea = puzzleArea;
    m_tilesArea = tilesArea;
    // With an area missing the puzzle stays empty: m_cells is already cleared, so
    // checkPuzzleState() is false and refresh() finds nothing to move.
    if (!tilesArea || !puzzleArea) return;
    tilesArea->addEventListener(rt::DragEvent::DRAG_ENTER, this, &PuzzleController::handler_onDragEnter);
    tilesArea->addEventListener(rt::DragEvent::DRAG_DROP, this, &PuzzleController::handler_onDragDrop);

    const bool hd = Book::instance().isHD();
    if (hd) m_allowMiss = ALLOW_MISS_HD;
    for (unsigned row = 0; row < rows; ++row)
        for (unsigned col = 0; col < cols; ++col) {
            auto vo = std::make_shared<PuzzleVO>();
            vo->row = row;
            vo->col = col;
            // A table shorter than the grid is tolerated: the cell keeps the centre point it was
            // built with.
            if (row < centerPoints.size() && col < centerPoints[row].size()) vo->centerPoint = centerPoints[row][col];
            m_cells.push_back(vo);
        }
    for (const auto& vo : m_cells) {
        auto tile = std::make_shared<PuzzleTile>();
        tile->setScale(imageScale);
        tile->setPuzzleVO(vo);
        const bool named = vo->row < names.size() && vo->col < names[vo->row].size();
        const std::string name = named ? names[vo->row][vo->col] : std::string();
        // Named after its picture, so checks from outside can find each piece.
        if (named) tile->setName(name);
        tile->setImage(piecePath(pictureNumber, name, hd));
        tilesArea->addChild(tile);
    }
    scatter();
}

void PuzzleController::refresh() {
    setToDefaultPuzzleTiles();
    scatter();
}

void PuzzleController::setToDefaultPuzzleTiles() {
    auto tiles = m_tilesArea.lock();
    for (const auto& vo : m_cells) {
        // Cleared even when the tile is gone, so that no earlier placing counts in
        // checkPuzzleState().
        vo->movedSuccessfull = false;
        auto tile = vo->puzzleTile.lock();
        if (tile && tiles) tiles->addChild(tile);
    }
}

bool PuzzleController::checkPuzzleState() const {
    // all_of() is true for an empty range; the first test keeps a puzzle without cells from
    // counting as solved.
    return !m_cells.empty() &&
           std::all_of(m_cells.begin(), m_cells.end(), [](const auto& vo) { return vo->movedSuccessfull; });
}

void PuzzleController::scatter() {
    // The number of pieces per side. 4 rows by 3 columns give k = 6: pieces 1 to 6 go to side 1
    // and 7 to 12 to side 2. An odd count leaves one over: 3 by 3 gives k = 4, and the ninth piece
    // goes to side 3. The minimum of 1 avoids a division by zero for a single cell.
    const unsigned k = std::max(1u, m_cols * m_rows / 2);
    unsigned n = 1, j = 0;
    for (const auto& vo : m_cells) {
        auto tile = vo->puzzleTile.lock();
        if (!tile) continue;
        tile->setDefaultState();
        // n / k rounded up, with n counted from 1: for k = 4, n = 4 is still side 1 and n = 5 is
        // side 2.
        const int side = static_cast<int>(n % k == 0 ? n / k : n / k + 1);
        const rt::Point p = scatterPoint(side, j, k, m_random());
        tile->setPosition(p.x, p.y);
        ++n;
        ++j;
        // j is the slot along the side, from 0 to k - 1, and starts again with the next side.
        if (j >= k && side != 4) j = 0;
    }
}

// Side 1 is the left margin, 2 the right one and 3 the strip at the bottom. r shifts the piece
// across its margin, while j spaces the pieces along it.
rt::Point PuzzleController::scatterPoint(int side, unsigned j, unsigned k, double r) const {
    auto tiles = m_tilesArea.lock();
    auto board = m_puzzleArea.lock();
    if (!tiles || !board) return {};
    const double tW = tiles->width(), tH = tiles->height();
    const double bW = board->width(), bH = board->height();
    // The margins of a board centred in the tiles area: widths of 1000 and 600 give mx = 200. With
    // cells 150 wide, side 1 puts x between 0 and 50 and side 2 between 800 and 850, so a piece as
    // wide as a cell clears the board.
    const double mx = std::trunc((tW - bW) / 2), my = std::trunc((tH - bH) / 2);
    const double stepX = std::trunc(tW / k), stepY = std::trunc(tH / k);
    const double cellW = std::floor(m_boardWidth / m_cols), cellH = std::floor(m_boardHeight / m_rows);
    double x = 0, y = 0;
    switch (side) {
    case 1:
        x = std::trunc(r * (mx - cellW));
        y = std::trunc(stepY * j + cellH / 2);
        break;
    case 2:
        x = std::trunc(tW - mx + r * (mx - cellW));
        y = std::trunc(stepY * j + cellH / 2);
        break;
    case 3:
        x = std::trunc(stepX * j + cellW);
        y = std::trunc(tH - r * my + cellH / 2);
        break;
    default:
        break;
    }
    // A margin narrower than a cell makes mx - cellW negative; these limits then bring the piece
    // back inside the area.
    if (x < 0) x = 0;
    if (x > tW - cellW) x = std::trunc(tW - cellW);
    if (y < 0) y = 0;
    if (y > tH - cellH) y = std::trunc(tH - cellH);
    return {x, y};
}

PuzzleTilePtr PuzzleController::pieceOf(const rt::DragEvent& e) const {
    const std::any data = e.dragSource() ? e.dragSource()->dataForFormat(PuzzleTile::DRAG_FORMAT) : std::any();
    // The pointer form of any_cast gives null, instead of throwing, for a drag that carries
    // something else.
    const auto* tile = std::any_cast<PuzzleTilePtr>(&data);
    if (!tile || !*tile || !(*tile)->puzzleVO()) return nullptr;
    // Only a piece of the puzzle being played.
    const bool ours = std::any_of(m_cells.begin(), m_cells.end(),
                                  [&](const auto& vo) { return vo == (*tile)->puzzleVO(); });
    // Cells are compared by identity, so a piece still being dragged when init() replaced the
    // cells is refused.
    return ours ? *tile : nullptr;
}

void PuzzleController::handler_onDragEnter(rt::DragEvent& e) {
    auto tiles = m_tilesArea.lock();
    if (tiles && pieceOf(e)) rt::DragManager::instance().acceptDragDrop(tiles);
}

void PuzzleController::handler_onDragDrop(rt::DragEvent& e) {
    auto tile = pieceOf(e);
    auto tiles = m_tilesArea.lock();
    auto board = m_puzzleArea.lock();
    // A placed piece is ignored here, so dropping it again can't send the complete event a second
    // time.
    if (!tile || !tiles || !board || tile->puzzleVO()->movedSuccessfull) return;
    const double tW = tiles->width(), tH = tiles->height();
    double x = std::trunc(e.localX() - tile->dragX());
    double y = std::trunc(e.localY() - tile->dragY());
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x > tW - tile->tileWidth()) x = std::trunc(tW - tile->tileWidth());
    if (y > tH - tile->tileHeight()) y = std::trunc(tH - tile->tileHeight());
    // Turns tiles area coordinates into board ones, taking the board as centred: with widths of
    // 1000 and 600, ox = 200, and a drop at x = 170 is -30 on the board, still within a tolerance
    // of 40.
    const double ox = std::floor((tW - board->width()) / 2), oy = std::floor((tH - board->height()) / 2);
    const rt::Point onBoard{x - ox, y - oy};
    const rt::Point loose{x + 0.4 * tile->dragX(), y + 0.4 * tile->dragY()};
    const int t = m_allowMiss;
    if (onBoard.x > -t && onBoard.y > -t) {
        if (tile->checkNewPoses(onBoard, t)) {
            // Set before checkPuzzleState(), which has to count this piece too.
            tile->puzzleVO()->movedSuccessfull = true;
            tile->setOnTheValidPlace(*board);
            SoundEffectController::instance().playSound(SoundEffectController::PUZZLE_CORRECT_DROP);
            if (checkPuzzleState()) {
                PuzzleEvent done(PuzzleEvent::PUZZLE_COMPLETE);
                dispatchEvent(done);
            }
            return;
        }
        tile->disarm();
    }
    // Reached both by a drop too far left of or above the board and by one that missed its target.
    tile->setToMovedPlace(loose);
    SoundEffectController::instance().playSound(SoundEffectController::PUZZLE_DROP);
}
