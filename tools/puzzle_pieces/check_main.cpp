// puzzle_check SOURCE_ROOT
//
// Checks the puzzle's pieces against their pictures, for the three
// pictures, the three grids and both sizes: every piece's PNG, pasted with
// its centre on its point of the grid's table (doubled for HD), must show
// exactly the picture under it (each channel within TOLERANCE wherever it
// is not transparent) and nothing outside the board, and the pieces of a
// grid together must cover every pixel of the picture once (their opacity
// adds up to full, within COVER_SLACK). The help pictures must be there at
// the board's size. Prints every fault and the number of good pieces;
// fails on any fault.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "PuzzleGrids.h"
#include "SvgRaster.h"
#include "runtime/display/PngCodec.h"

namespace {

constexpr int TOLERANCE = 3;
constexpr int COVER_SLACK = 3;
constexpr int FAULTS_SHOWN = 3;

struct Checker {
    int faults = 0;
    int goodPieces = 0;

    void fault(const std::string& what) {
        ++faults;
        std::fprintf(stderr, "puzzle_check: %s\n", what.c_str());
    }

    // Pastes one piece; false when it does not fit.
    bool paste(const rt::Raster& picture, const rt::Raster& piece, const std::string& name, int cx, int cy,
               std::vector<int>& cover) {
        if (piece.width() % 2 || piece.height() % 2) {
            fault(name + ": " + std::to_string(piece.width()) + " x " + std::to_string(piece.height()) +
                  " has an odd side, so centred on its point its corner falls between pixels");
            return false;
        }
        const int x0 = cx - piece.width() / 2, y0 = cy - piece.height() / 2;
        int wrong = 0, outside = 0;
        std::string first;
        for (int y = 0; y < piece.height(); ++y)
            for (int x = 0; x < piece.width(); ++x) {
                const std::uint8_t* q = piece.pixel(x, y);
                if (q[3] == 0) continue;
                const int gx = x0 + x, gy = y0 + y;
                if (gx < 0 || gy < 0 || gx >= picture.width() || gy >= picture.height()) {
                    ++outside;
                    continue;
                }
                cover[static_cast<size_t>(gy) * picture.width() + gx] += q[3];
                const std::uint8_t* p = picture.pixel(gx, gy);
                for (int c = 0; c < 3; ++c)
                    if (std::abs(int(q[c]) - int(p[c])) > TOLERANCE) {
                        if (wrong++ == 0) first = " (first at " + std::to_string(gx) + "," + std::to_string(gy) + ")";
                        break;
                    }
            }
        if (wrong) fault(name + ": " + std::to_string(wrong) + " pixels differ from the picture under it" + first);
        if (outside) fault(name + ": " + std::to_string(outside) + " pixels fall outside the board");
        return !wrong && !outside;
    }

    void checkCover(const std::vector<int>& cover, int width, const std::string& what) {
        int shown = 0, bad = 0;
        for (size_t i = 0; i < cover.size(); ++i)
            if (std::abs(cover[i] - 255) > COVER_SLACK) {
                ++bad;
                if (shown++ < FAULTS_SHOWN)
                    fault(what + ": the pieces cover pixel " + std::to_string(i % width) + "," +
                          std::to_string(i / width) + " to " + std::to_string(cover[i]) + " of 255");
            }
        if (bad > FAULTS_SHOWN) fault(what + ": " + std::to_string(bad) + " pixels covered wrongly in all");
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: puzzle_check SOURCE_ROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    Checker check;
    int pieces = 0;
    for (int n = 1; n <= PuzzleGrids::PICTURES; ++n)
        for (int scale : {1, 2}) {
            const int w = PuzzleGrids::BOARD_WIDTH * scale, h = PuzzleGrids::BOARD_HEIGHT * scale;
            const auto picture = SvgRaster::render(PuzzleGrids::picturePath(root + "/art", n), w, h);
            if (!picture) {
                check.fault("picture " + std::to_string(n) + " cannot be drawn");
                continue;
            }
            const std::string folder = PuzzleGrids::pieceFolder(root, n, scale == 2);
            for (const PuzzleGrid& grid : PuzzleGrids::all()) {
                std::vector<int> cover(static_cast<size_t>(w) * h, 0);
                for (int r = 0; r < grid.rows; ++r)
                    for (int c = 0; c < grid.cols; ++c) {
                        ++pieces;
                        const std::string path = folder + "/" + grid.pieceName(r, c) + ".png";
                        const auto piece = rt::PngCodec::readFile(path);
                        if (!piece) {
                            check.fault(path + ": missing or not a PNG");
                            continue;
                        }
                        if (check.paste(*picture, *piece, path, grid.columnCentres[c] * scale,
                                        grid.rowCentres[r] * scale, cover))
                            ++check.goodPieces;
                    }
                check.checkCover(cover, w, folder + " " + grid.prefix);
                if (scale == 1) {
                    const std::string help = folder + "/" + grid.helpName() + ".png";
                    const auto full = rt::PngCodec::readFile(help);
                    if (!full || full->width() != w || full->height() != h)
                        check.fault(help + ": missing, or not " + std::to_string(w) + " x " + std::to_string(h));
                }
            }
        }
    std::printf("puzzle_check: %d of %d pieces fit their pictures\n", check.goodPieces, pieces);
    return check.faults ? 1 : 0;
}
