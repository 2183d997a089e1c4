/*
 * Holds the grid table and builds the names and paths through which the cutter writes pieces and
 * the checker finds them again.
 */
#include "PuzzleGrids.h"

std::string PuzzleGrid::pieceName(int row, int col) const {
    return prefix + "_part" + std::to_string(row + 1) + std::to_string(col + 1);
}

std::string PuzzleGrid::helpName() const { return std::to_string(rows) + "x" + std::to_string(cols) + "_full"; }

const std::vector<PuzzleGrid>& PuzzleGrids::all() {
    // The prefix does not fix the order of sides: 3x2 has 3 columns and 2 rows, 3x5 has 5 columns
    // and 3 rows.
    static const std::vector<PuzzleGrid> grids = {
        {"3x2", 3, 2, {174, 436, 655}, {135, 347}},
        {"3x3", 3, 3, {170, 423, 644}, {91, 223, 391}},
        {"3x5", 5, 3, {109, 259, 416, 571, 696}, {90, 228, 397}},
    };
    return grids;
}

std::string PuzzleGrids::pieceFolder(const std::string& install, int picture, bool hd) {
    return install + (hd ? "/assets/images/hd/puzzle/" : "/assets/images/puzzle/") + std::to_string(picture);
}

std::string PuzzleGrids::picturePath(const std::string& art, int picture) {
    return art + "/puzzle/picture" + std::to_string(picture) + ".svg";
}
