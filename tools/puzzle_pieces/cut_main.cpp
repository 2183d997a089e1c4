// puzzle_cut SOURCE_ROOT
//
// Cuts art/puzzle/picture1.svg to picture3.svg into the puzzle's pieces for
// the three grids, at the normal and the HD size, and writes them below
// assets/images/puzzle/N/ and assets/images/hd/puzzle/N/ (3x2_part11.png
// ...), with the help pictures (the whole picture with its cuts drawn on
// it, 2x3_full.png, 3x3_full.png, 3x5_full.png) at the normal size beside
// the normal pieces. Each piece's PNG is its part of the picture, centred
// on its point of the grid's table, with transparent margins where its
// shape does not reach. puzzle_check checks what this writes.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "JigsawCut.h"
#include "PuzzleGrids.h"
#include "SvgRaster.h"
#include "runtime/display/PngCodec.h"

namespace {

constexpr std::uint8_t CUT_COLOUR[3] = {0x4A, 0x2C, 0x1D}; // the art's outline colour
constexpr double CUT_OPACITY = 0.85;

rt::Raster cutPiece(const rt::Raster& picture, const JigsawCut& cut, int piece, int cx, int cy) {
    const JigsawCut::Box& b = cut.bounds(piece);
    const int halfW = std::max(cx - b.x0, b.x1 - cx), halfH = std::max(cy - b.y0, b.y1 - cy);
    rt::Raster out(2 * halfW, 2 * halfH);
    const int x0 = cx - halfW, y0 = cy - halfH;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const int n = cut.coverage(piece, x0 + x, y0 + y);
            std::uint8_t* q = out.pixel(x, y);
            if (n == 0) {
                q[0] = q[1] = q[2] = q[3] = 0;
                continue;
            }
            const std::uint8_t* p = picture.pixel(x0 + x, y0 + y);
            q[0] = p[0], q[1] = p[1], q[2] = p[2];
            q[3] = static_cast<std::uint8_t>(std::lround(255.0 * n / (JigsawCut::SUB * JigsawCut::SUB)));
        }
    return out;
}

rt::Raster helpPicture(const rt::Raster& picture, const JigsawCut& cut) {
    rt::Raster out = picture;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            if (!cut.onCut(x, y)) continue;
            std::uint8_t* q = out.pixel(x, y);
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(std::lround(q[c] * (1 - CUT_OPACITY) + CUT_COLOUR[c] * CUT_OPACITY));
        }
    return out;
}

bool write(const rt::Raster& raster, const std::string& path) {
    if (rt::PngCodec::writeFile(raster, path)) return true;
    std::fprintf(stderr, "puzzle_cut: cannot write %s\n", path.c_str());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: puzzle_cut SOURCE_ROOT\n");
        return 2;
    }
    const std::string root = argv[1];
    int written = 0;
    for (int scale : {1, 2}) {
        std::vector<JigsawCut> cuts;
        for (const PuzzleGrid& grid : PuzzleGrids::all()) cuts.emplace_back(grid, scale);
        for (int n = 1; n <= PuzzleGrids::PICTURES; ++n) {
            const auto picture = SvgRaster::render(PuzzleGrids::picturePath(root + "/art", n),
                                                   PuzzleGrids::BOARD_WIDTH * scale, PuzzleGrids::BOARD_HEIGHT * scale);
            if (!picture) return 1;
            const std::string folder = PuzzleGrids::pieceFolder(root, n, scale == 2);
            std::filesystem::create_directories(folder);
            for (size_t g = 0; g < cuts.size(); ++g) {
                const PuzzleGrid& grid = PuzzleGrids::all()[g];
                for (int r = 0; r < grid.rows; ++r)
                    for (int c = 0; c < grid.cols; ++c) {
                        const rt::Raster piece = cutPiece(*picture, cuts[g], r * grid.cols + c,
                                                          grid.columnCentres[c] * scale, grid.rowCentres[r] * scale);
                        if (!write(piece, folder + "/" + grid.pieceName(r, c) + ".png")) return 1;
                        ++written;
                    }
                if (scale == 1) {
                    if (!write(helpPicture(*picture, cuts[g]), folder + "/" + grid.helpName() + ".png")) return 1;
                    ++written;
                }
            }
        }
    }
    std::printf("puzzle_cut: wrote %d pictures\n", written);
    return 0;
}
