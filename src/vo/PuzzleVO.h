#pragma once
#include <memory>
#include "runtime/display/Point.h"

class PuzzleTile;

// One cell of the puzzle's grid. centerPoint is given in the picture's board
// frame and becomes board pixels once a piece is attached (PuzzleTile
// multiplies it by the image scale). The cell points back at its piece
// weakly: the display tree owns the pieces, the piece owns its cell.
struct PuzzleVO {
    unsigned col = 0;
    unsigned row = 0;
    rt::Point centerPoint;
    bool movedSuccessfull = false;
    std::weak_ptr<PuzzleTile> puzzleTile;
};
