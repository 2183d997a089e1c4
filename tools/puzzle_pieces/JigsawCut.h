#pragma once
#include <cstdint>
#include <vector>
#include "PuzzleGrids.h"

// How one grid cuts the board, at the normal (1) or HD (2) size: equal
// cells with a round tab, a head on a neck, in the middle of every inner
// edge, pointing right across the vertical cuts and up across the
// horizontal ones (so the centres of the grid's table lie near the middle
// of each piece). A point belongs to its cell unless it lies in the tab its
// left or lower neighbour pushes into it; tabs never meet, so the pieces
// share the board out exactly. Each pixel is judged at SUB x SUB points,
// which gives the edges their soft coverage.
class JigsawCut {
public:
    static constexpr int SUB = 4;

    struct Box {
        int x0, y0, x1, y1; // pixels, end exclusive
    };

    JigsawCut(const PuzzleGrid& grid, int scale);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int pieces() const { return m_grid.cols * m_grid.rows; }
    // The piece (row x cols + column) that owns a point of the board frame.
    int ownerAt(double x, double y) const;
    // How many of the pixel's SUB x SUB points belong to the piece.
    int coverage(int piece, int px, int py) const;
    // The pixels a piece touches.
    const Box& bounds(int piece) const { return m_bounds[static_cast<size_t>(piece)]; }
    // Whether the pixel lies on a cut: the points around it within a pixel
    // belong to more than one piece.
    bool onCut(int px, int py) const;

private:
    int label(int sx, int sy) const { return m_labels[static_cast<size_t>(sy) * m_width * SUB + sx]; }

    PuzzleGrid m_grid;
    int m_width, m_height;
    double m_cellW, m_cellH;
    double m_neck, m_head, m_reach; // tab's half neck, head radius, how far it reaches past its edge
    std::vector<std::uint8_t> m_labels;
    std::vector<Box> m_bounds;
};
