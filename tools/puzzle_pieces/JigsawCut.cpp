#include "JigsawCut.h"
#include <algorithm>
#include <cmath>

JigsawCut::JigsawCut(const PuzzleGrid& grid, int scale)
    : m_grid(grid), m_width(PuzzleGrids::BOARD_WIDTH * scale),
      m_height(PuzzleGrids::BOARD_HEIGHT * scale) {
    m_cellW = static_cast<double>(PuzzleGrids::BOARD_WIDTH) / grid.cols;
    m_cellH = static_cast<double>(PuzzleGrids::BOARD_HEIGHT) / grid.rows;
    // Sized by the smaller side of a cell; reach + head stays under half of
    // it, so a tab from the left and one from below never meet in a cell.
    const double side = std::min(m_cellW, m_cellH);
    m_reach = 0.3 * side;
    m_head = 0.14 * side;
    m_neck = 0.09 * side;

    const int sw = m_width * SUB, sh = m_height * SUB;
    m_labels.resize(static_cast<size_t>(sw) * sh);
    m_bounds.assign(static_cast<size_t>(pieces()), Box{m_width, m_height, 0, 0});
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx) {
            const double x = (sx + 0.5) / SUB / scale, y = (sy + 0.5) / SUB / scale;
            const int owner = ownerAt(x, y);
            m_labels[static_cast<size_t>(sy) * sw + sx] = static_cast<std::uint8_t>(owner);
            Box& b = m_bounds[static_cast<size_t>(owner)];
            b.x0 = std::min(b.x0, sx / SUB);
            b.y0 = std::min(b.y0, sy / SUB);
            b.x1 = std::max(b.x1, sx / SUB + 1);
            b.y1 = std::max(b.y1, sy / SUB + 1);
        }
}

int JigsawCut::ownerAt(double x, double y) const {
    const int col = std::clamp(static_cast<int>(x / m_cellW), 0, m_grid.cols - 1);
    const int row = std::clamp(static_cast<int>(y / m_cellH), 0, m_grid.rows - 1);
    // along: distance past the edge into this cell; across: from the tab's middle
    auto inTab = [this](double along, double across) {
        if (along < 0) return false;
        const double centre = m_reach - m_head;
        if (along <= centre && std::abs(across) <= m_neck) return true;
        return std::hypot(along - centre, across) <= m_head;
    };
    // The left neighbour's tab comes in through this cell's left edge...
    if (col > 0 && inTab(x - col * m_cellW, y - (row + 0.5) * m_cellH)) return row * m_grid.cols + col - 1;
    // ...and the lower neighbour's through its bottom edge.
    if (row < m_grid.rows - 1 && inTab((row + 1) * m_cellH - y, x - (col + 0.5) * m_cellW))
        return (row + 1) * m_grid.cols + col;
    return row * m_grid.cols + col;
}

int JigsawCut::coverage(int piece, int px, int py) const {
    if (px < 0 || py < 0 || px >= m_width || py >= m_height) return 0;
    int n = 0;
    for (int j = 0; j < SUB; ++j)
        for (int i = 0; i < SUB; ++i) n += label(px * SUB + i, py * SUB + j) == piece;
    return n;
}

bool JigsawCut::onCut(int px, int py) const {
    const int first = label(std::clamp(px * SUB, 0, m_width * SUB - 1), std::clamp(py * SUB, 0, m_height * SUB - 1));
    for (int sy = (py - 1) * SUB; sy < (py + 2) * SUB; ++sy)
        for (int sx = (px - 1) * SUB; sx < (px + 2) * SUB; ++sx) {
            if (sx < 0 || sy < 0 || sx >= m_width * SUB || sy >= m_height * SUB) continue;
            if (label(sx, sy) != first) return true;
        }
    return false;
}
