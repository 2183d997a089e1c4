/*
 * Draws by filling the component's box, from its local origin to its current size.
 */
#include "runtime/ui/Rect.h"
#include "runtime/display/Renderer.h"

namespace rt {

void Rect::draw(Renderer& renderer, const Matrix& toScreen, double alpha) {
    renderer.fillRect({0, 0, width(), height()}, toScreen, m_fill, alpha);
}

} // namespace rt
