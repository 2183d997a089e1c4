/*
 * Shows a picture inside a component's box. The setters all end in setSource, which stores the
 * source and asks for a new layout; pictureRect then turns the box, the picture's natural size and
 * the scale mode into one rectangle. Hit testing, prefetching and drawing all start from that
 * rectangle, so they agree on where the picture lies.
 */
#include "runtime/ui/Image.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/RasterPrefetch.h"
#include "runtime/display/Renderer.h"
#include "runtime/ui/ComponentEvent.h"

namespace rt {

void Image::setSource(PictureSourcePtr source) {
    m_source = std::move(source);
    markChanged();
    invalidateSize();
    invalidateParentSizeAndDisplayList();
    if (ready()) {
        // The captured pointer keeps this source alive until the callback runs, so comparing it
        // with the current source is reliable.
        auto keep = m_source;
        callLater([this, keep] {
            if (m_source != keep) return; // replaced meanwhile: that one announces itself
            ComponentEvent e(ComponentEvent::READY);
            dispatchEvent(e);
        });
    }
}

void Image::setSourcePath(const std::string& path) { setSource(PictureLibrary::instance().load(path)); }

void Image::setSourceBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes) {
    setSource(PictureLibrary::instance().fromBytes(origin, bytes));
}

double Image::sourceWidth() const { return ready() ? m_source->naturalWidth() : 0; }
double Image::sourceHeight() const { return ready() ? m_source->naturalHeight() : 0; }

// An unknown mode leaves the current one in place. A repaint is enough, since the measured size
// doesn't depend on the mode.
void Image::setScaleMode(const std::string& mode) {
    if (mode != STRETCH && mode != LETTERBOX && mode != ZOOM) return;
    m_scaleMode = mode;
    markChanged();
}

void Image::measure() { setMeasuredSize(sourceWidth(), sourceHeight()); }

Bounds Image::pictureRect() const {
    const double sw = sourceWidth(), sh = sourceHeight(), w = width(), h = height();
    if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0) return {};
    if (m_scaleMode == STRETCH) return {0, 0, w, h};
    // A 200 x 100 picture in a 100 x 100 box gets k = 0.5 for letterbox, giving {0, 25, 100, 50},
    // and k = 1 for zoom, giving {-50, 0, 200, 100}.
    const double k = m_scaleMode == LETTERBOX ? std::min(w / sw, h / sh) : std::max(w / sw, h / sh);
    return {(w - sw * k) / 2, (h - sh * k) / 2, sw * k, sh * k};
}

bool Image::hitTestContent(Point local, double tolerance) const {
    Bounds r = pictureRect();
    if (r.empty()) return false;
    // A zoomed picture can reach past the box, but only the box counts as hit.
    if (m_scaleMode == ZOOM) r = Bounds{0, 0, width(), height()};
    if (!Bounds{r.x - tolerance, r.y - tolerance, r.width + 2 * tolerance, r.height + 2 * tolerance}.contains(local))
        return false;
    // What is drawn, in the picture's own units; the tolerance along the more enlarged axis.
    const Bounds p = pictureRect();
    // Picture units per component unit: a 100 x 100 picture drawn at 400 x 200 gives 0.25 and 0.5,
    // so a tolerance of 8 becomes 2.
    const double kx = sourceWidth() / p.width, ky = sourceHeight() / p.height;
    return m_source->opaqueNear((local.x - p.x) * kx, (local.y - p.y) * ky, tolerance * std::min(kx, ky));
}

namespace {

// The pixel size a picture in rect is drawn at through toScreen.
std::pair<int, int> drawnSize(const Bounds& r, const Matrix& toScreen) {
    const Matrix m = toScreen * Matrix::translation(r.x, r.y);
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    return {Raster::clampedSide(r.width * sx, Raster::MAX_REQUEST), Raster::clampedSide(r.height * sy, Raster::MAX_REQUEST)};
}

} // namespace

void Image::prefetch() const {
    const Bounds r = pictureRect();
    if (r.empty() || !stage()) return;
    // Uses the same size calculation as draw(), so the worker prepares the size that drawing will
    // ask for.
    const auto [w, h] = drawnSize(r, globalMatrix());
    RasterPrefetch::instance().prefetch(m_source, w, h);
}

void Image::draw(Renderer& renderer, const Matrix& toScreen, double alpha) {
    const Bounds r = pictureRect();
    if (r.empty()) return;
    const Matrix m = toScreen * Matrix::translation(r.x, r.y);
    const auto [w, h] = drawnSize(r, toScreen);
    auto raster = m_source->rasterFor(w, h);
    if (!raster) return;
    // The clip is an upright rectangle, so it is set only without rotation or skew.
    const bool clip = m_scaleMode == ZOOM && toScreen.b == 0 && toScreen.c == 0;
    if (clip) renderer.setClip(toScreen.apply(Bounds{0, 0, width(), height()}));
    // Scales raster pixels back to the rectangle, whatever size the raster has: 200 pixels across
    // a width of 100 scale by 0.5.
    renderer.drawRaster(raster, m * Matrix::scaling(r.width / raster->width(), r.height / raster->height()), alpha);
    if (clip) renderer.setClip(std::nullopt);
}

} // namespace rt
