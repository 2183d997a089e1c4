/*
 * Derives one uniform scale and one pair of offsets from a stage size and a window size, and
 * builds the mappings on them. toStage() undoes toWindow(), and stageRect() is the whole stage as
 * toWindow() places it.
 */
#include "runtime/display/Viewport.h"
#include <algorithm>
#include <cmath>

namespace rt {

Viewport::Viewport(int stageWidth, int stageHeight)
    : m_stageWidth(stageWidth), m_stageHeight(stageHeight), m_windowWidth(stageWidth), m_windowHeight(stageHeight) {}

Viewport Viewport::fit(int stageWidth, int stageHeight, int windowWidth, int windowHeight) {
    Viewport v;
    v.m_stageWidth = stageWidth;
    v.m_stageHeight = stageHeight;
    v.m_windowWidth = windowWidth;
    v.m_windowHeight = windowHeight;
    // With a size of zero or less the scale stays 1 and the offsets 0, so toStage() has no zero to
    // divide by.
    if (stageWidth <= 0 || stageHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return v;
    // The smaller ratio lets both sides fit: an 800x600 stage in a 1920x1080 window gets min(2.4,
    // 1.8) = 1.8, is 1440 wide and starts at x = 240.
    v.m_scale = std::min(static_cast<double>(windowWidth) / stageWidth, static_cast<double>(windowHeight) / stageHeight);
    // Whole-pixel offsets keep the stage's edges crisp against the margins.
    v.m_offsetX = std::floor((windowWidth - stageWidth * v.m_scale) / 2);
    v.m_offsetY = std::floor((windowHeight - stageHeight * v.m_scale) / 2);
    return v;
}

Bounds Viewport::stageRect() const { return {m_offsetX, m_offsetY, m_stageWidth * m_scale, m_stageHeight * m_scale}; }

Matrix Viewport::toWindow() const { return Matrix::translation(m_offsetX, m_offsetY) * Matrix::scaling(m_scale, m_scale); }

Point Viewport::toStage(Point window) const {
    return {(window.x - m_offsetX) / m_scale, (window.y - m_offsetY) / m_scale};
}

bool Viewport::hasMargins() const {
    const Bounds r = stageRect();
    return r.x >= 1 || r.y >= 1 || r.x + r.width <= m_windowWidth - 1 || r.y + r.height <= m_windowHeight - 1;
}

} // namespace rt
