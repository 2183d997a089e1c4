/*
 * Paints the box in local coordinates; the matrix alone places, scales and turns it.
 */
#include "runtime/display/FilledRect.h"
#include "runtime/display/Renderer.h"

namespace rt {

void FilledRect::draw(Renderer& renderer, const Matrix& toScreen, double alpha) {
    renderer.fillRect({0, 0, m_w, m_h}, toScreen, m_color, alpha);
}

} // namespace rt
