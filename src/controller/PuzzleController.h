#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "controls/PuzzleTile.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/display/Point.h"
#include "runtime/ui/DragEvent.h"
#include "runtime/ui/Group.h"
#include "vo/PuzzleVO.h"

// The jigsaw engine, one puzzle at a time, shared by every puzzle page.
// init() makes the pieces of a picture cut into rows x cols, scatters them
// into the margins of the tiles area around the board and makes the tiles
// area the drop target. A drop whose placed-size corner lies within the
// tolerance of the piece's target corner places the piece in the board;
// the last one placed sends "puzzleCompleteEvent" (once, until refresh()
// or the next init()).
//
// The areas are held weakly: a page that goes away takes its pieces with
// it, and the engine then holds an empty puzzle until the next init().
class PuzzleController : public rt::EventDispatcher {
public:
    static constexpr int ALLOW_MISS = 40;
    static constexpr int ALLOW_MISS_HD = 80;

    using NameTable = std::vector<std::vector<std::string>>;
    using PointTable = std::vector<std::vector<rt::Point>>;

    static PuzzleController& instance() { return rt::SharedInstance<PuzzleController>::get(); }

    // centerPoints are in the board frame; imageScale is the board's width
    // on screen over the frame's width.
    void init(unsigned rows, unsigned cols, const NameTable& names, const PointTable& centerPoints,
              const std::shared_ptr<rt::Group>& puzzleArea, const std::shared_ptr<rt::Group>& tilesArea,
              int pictureNumber, double imageScale = 1);
    // Every piece loose again and scattered anew; picture and size stay.
    void refresh();
    // Every cell not placed, every piece back in the tiles area on top.
    void setToDefaultPuzzleTiles();
    // Every cell is placed.
    bool checkPuzzleState() const;

    // The tolerance in pixels: 40, and 80 from the first puzzle set up with
    // the HD assets on.
    int allowMiss() const { return m_allowMiss; }
    const std::vector<std::shared_ptr<PuzzleVO>>& cells() const { return m_cells; }
    int pictureNumber() const { return m_pictureNumber; }
    // A uniform number in [0, 1): the scatter's and the picture choice's.
    double random() { return m_random(); }
    void setRandomSource(std::function<double()> random) { m_random = std::move(random); }
    // The picture path of a piece: assets/images/[hd/]puzzle/N/NAME.png.
    static std::string piecePath(int pictureNumber, const std::string& name, bool hd);

private:
    friend class rt::SharedInstance<PuzzleController>;
    PuzzleController();

    void scatter();
    rt::Point scatterPoint(int side, unsigned j, unsigned k, double r) const;
    PuzzleTilePtr pieceOf(const rt::DragEvent& e) const;
    void handler_onDragEnter(rt::DragEvent& e);
    void handler_onDragDrop(rt::DragEvent& e);

    unsigned m_rows = 0, m_cols = 0;
    double m_boardWidth = 0, m_boardHeight = 0; // as stored by init, whole pixels
    double m_imageScale = 1;
    int m_pictureNumber = 0;
    int m_allowMiss = ALLOW_MISS;
    std::weak_ptr<rt::Group> m_puzzleArea, m_tilesArea;
    std::vector<std::shared_ptr<PuzzleVO>> m_cells;
    std::function<double()> m_random;
};
