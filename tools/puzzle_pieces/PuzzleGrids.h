#pragma once
#include <string>
#include <vector>

// The three ways the puzzle pictures are cut, as the puzzle screen places
// the pieces: for each grid the piece names' prefix and the centre of the
// piece in each column and row, in the 780 x 520 board frame (doubled for
// the HD set). A placed piece's picture is centred on its point, so its
// picture's size decides where its corner lies.
struct PuzzleGrid {
    std::string prefix; // "3x2"
    int cols, rows;
    std::vector<int> columnCentres, rowCentres;

    // "3x2_part12": row 1, column 2, both counted from 1.
    std::string pieceName(int row, int col) const;
    // "2x3_full": the help picture, rows before columns.
    std::string helpName() const;
};

class PuzzleGrids {
public:
    static constexpr int BOARD_WIDTH = 780;
    static constexpr int BOARD_HEIGHT = 520;
    static constexpr int PICTURES = 3;

    static const std::vector<PuzzleGrid>& all();
    // assets/images/puzzle/N or assets/images/hd/puzzle/N below the install folder.
    static std::string pieceFolder(const std::string& install, int picture, bool hd);
    // art/puzzle/pictureN.svg below the source folder.
    static std::string picturePath(const std::string& art, int picture);
};
