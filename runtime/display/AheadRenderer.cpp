/*
 * A byte budget and an offscreen depth decide what each drawing call does. At depth 0 a raster is
 * only prepared by the target, and spend() charges the bytes that reports; deeper calls pass
 * through to the target. An insides-only walk turns this round: rasters are prepared only at depth
 * above 0, and the target never opens a bitmap.
 */
#include "runtime/display/AheadRenderer.h"

namespace rt {

bool AheadRenderer::spend(size_t bytes) {
    if (bytes == 0) return true;
    m_made = true;
    // Stops at 0 because an unsigned subtraction would wrap: 300 bytes against 100 left leaves 0.
    m_bytesLeft = bytes >= m_bytesLeft ? 0 : m_bytesLeft - bytes;
    return true;
}

void AheadRenderer::drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) {
    if (m_offscreenDepth > 0 && !m_insidesOnly) return m_target.drawRaster(raster, toScreen, alpha);
    if (!raster || raster->empty() || (m_insidesOnly && m_offscreenDepth == 0)) return;
    if (m_bytesLeft == 0) {
        m_spent = true;
        return;
    }
    spend(m_target.prepareDraw(raster, toScreen));
}

void AheadRenderer::fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) {
    if (m_offscreenDepth > 0 && !m_insidesOnly) m_target.fillRect(rect, toScreen, color, alpha);
}

bool AheadRenderer::beginOffscreen(int width, int height) {
    // A nested bitmap is let through even with no bytes left, since the outer one already begun
    // needs it.
    if (m_offscreenDepth == 0 && m_bytesLeft == 0) {
        m_spent = true;
        return false;
    }
    if (m_insidesOnly) {
        ++m_offscreenDepth;
        return true;
    }
    if (!m_target.beginOffscreen(width, height)) return false;
    ++m_offscreenDepth;
    return true;
}

std::shared_ptr<const Raster> AheadRenderer::endOffscreen() {
    if (m_offscreenDepth == 0) return nullptr;
    if (m_insidesOnly) {
        --m_offscreenDepth;
        return nullptr; // no bitmap: the object then draws itself, which this walk leaves alone
    }
    auto raster = m_target.endOffscreen();
    if (--m_offscreenDepth == 0 && raster) spend(raster->byteSize());
    return raster;
}

void AheadRenderer::setClip(const std::optional<Bounds>& targetRect) {
    if (m_offscreenDepth > 0 && !m_insidesOnly) m_target.setClip(targetRect);
}

} // namespace rt
