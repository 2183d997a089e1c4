#include "runtime/display/RecordingRenderer.h"
#include <algorithm>
#include <cmath>

namespace rt {

namespace {

Bounds intersected(const Bounds& a, const Bounds& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    return r > l && bottom > t ? Bounds{l, t, r - l, bottom - t} : Bounds{};
}

bool overlap(const Bounds& a, const Bounds& b) { return !intersected(a, b).empty(); }

double area(const Bounds& b) { return b.empty() ? 0 : b.width * b.height; }

bool sameMatrix(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

// A rectangle costs a clipped pass over every draw it touches: two are
// merged while the pixels their union adds beyond them cost less than that.
constexpr double MERGE_WASTE_PX = 4096;

bool holds(const Bounds& outer, const Bounds& inner) { return intersected(outer, inner) == inner; }

// The pixels the rectangle holding both adds beyond what the two cover.
double waste(const Bounds& a, const Bounds& b) { return area(a.united(b)) - area(a) - area(b) + area(intersected(a, b)); }

// Adds a rectangle, merging it with one where the two together cost little
// more than each apart (the same object before and after a small move),
// and merging the cheapest pair while there are too many. Rectangles may
// overlap: each is drawn from the background up, so a pixel drawn twice
// gets the same value twice, and scattered objects are not joined into one
// rectangle over the still scene between them.
void add(std::vector<Bounds>& out, Bounds r) {
    if (r.empty()) return;
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < out.size(); ++i) {
            const Bounds u = out[i].united(r);
            if (waste(out[i], r) <= MERGE_WASTE_PX) {
                r = u;
                out.erase(out.begin() + static_cast<long>(i));
                merged = true;
                break;
            }
        }
    }
    out.push_back(r);
    while (out.size() > RecordingRenderer::MOST_RECTANGLES) {
        size_t bi = 0, bj = 1;
        double best = -1;
        for (size_t i = 0; i < out.size(); ++i)
            for (size_t j = i + 1; j < out.size(); ++j) {
                const double w = waste(out[i], out[j]);
                if (best < 0 || w < best) best = w, bi = i, bj = j;
            }
        const Bounds u = out[bi].united(out[bj]);
        out.erase(out.begin() + static_cast<long>(bj));
        out.erase(out.begin() + static_cast<long>(bi));
        add(out, u);
    }
}

} // namespace

bool RecordingRenderer::Draw::sameAs(const Draw& o) const {
    return rasterId == o.rasterId && sameMatrix(toScreen, o.toScreen) && rect == o.rect && color == o.color &&
           alpha == o.alpha && clip == o.clip;
}

void RecordingRenderer::begin(int width, int height, Color background) {
    m_width = width;
    m_height = height;
    m_background = background;
    m_readBack = false;
    m_offscreenDepth = 0;
    m_clip.reset();
    m_draws.clear();
}

Bounds RecordingRenderer::areaOf(Bounds onScreen) const {
    // Whole pixels and one more each side: smoothing reaches the pixels an
    // edge only grazes.
    if (m_clip) onScreen = intersected(onScreen, *m_clip);
    if (!(onScreen.width > 0 && onScreen.height > 0)) return {};
    const double l = std::floor(onScreen.x) - 1, t = std::floor(onScreen.y) - 1;
    const double r = std::ceil(onScreen.x + onScreen.width) + 1, b = std::ceil(onScreen.y + onScreen.height) + 1;
    return intersected({l, t, r - l, b - t}, {0, 0, static_cast<double>(m_width), static_cast<double>(m_height)});
}

void RecordingRenderer::drawRaster(const std::shared_ptr<const Raster>& raster, const Matrix& toScreen, double alpha) {
    if (m_offscreenDepth > 0) return m_target.drawRaster(raster, toScreen, alpha);
    if (!raster || raster->empty() || alpha <= 0) return;
    Draw d;
    d.raster = raster;
    d.rasterId = raster->id();
    d.toScreen = toScreen;
    d.alpha = alpha;
    d.clip = m_clip;
    d.area = areaOf(toScreen.apply(Bounds{0, 0, static_cast<double>(raster->width()), static_cast<double>(raster->height())}));
    d.drawnWhole = !m_target.clipsExactly(*raster, toScreen);
    if (!d.area.empty()) m_draws.push_back(std::move(d));
}

void RecordingRenderer::fillRect(const Bounds& rect, const Matrix& toScreen, Color color, double alpha) {
    if (m_offscreenDepth > 0) return m_target.fillRect(rect, toScreen, color, alpha);
    if (rect.empty() || alpha <= 0 || color.a == 0) return;
    Draw d;
    d.toScreen = toScreen;
    d.rect = rect;
    d.color = color;
    d.alpha = alpha;
    d.clip = m_clip;
    d.area = areaOf(toScreen.apply(rect));
    if (!d.area.empty()) m_draws.push_back(std::move(d));
}

std::optional<Raster> RecordingRenderer::readArea(int x, int y, int width, int height) {
    if (m_offscreenDepth > 0) return m_target.readArea(x, y, width, height);
    m_readBack = true;
    return std::nullopt;
}

bool RecordingRenderer::beginOffscreen(int width, int height) {
    if (!m_target.beginOffscreen(width, height)) return false;
    ++m_offscreenDepth;
    return true;
}

std::shared_ptr<const Raster> RecordingRenderer::endOffscreen() {
    if (m_offscreenDepth == 0) return nullptr;
    --m_offscreenDepth;
    return m_target.endOffscreen();
}

void RecordingRenderer::setClip(const std::optional<Bounds>& targetRect) {
    if (m_offscreenDepth > 0) return m_target.setClip(targetRect);
    m_clip = targetRect;
}

std::vector<Bounds> RecordingRenderer::changedSince(const RecordingRenderer* last) const {
    const Bounds whole{0, 0, static_cast<double>(m_width), static_cast<double>(m_height)};
    if (!last || m_readBack || last->m_readBack || last->m_width != m_width || last->m_height != m_height ||
        !(last->m_background == m_background))
        return {whole};
    const auto& a = last->m_draws;
    const auto& b = m_draws;
    // Draws that are the same at both ends, then pair by pair in between
    // where as many remain; every other draw, old or new, is a change.
    size_t head = 0;
    while (head < a.size() && head < b.size() && a[head].sameAs(b[head])) ++head;
    size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head && a[a.size() - 1 - tail].sameAs(b[b.size() - 1 - tail]))
        ++tail;
    std::vector<Bounds> out;
    const size_t aMid = a.size() - head - tail, bMid = b.size() - head - tail;
    for (size_t i = 0; i < std::max(aMid, bMid); ++i) {
        const Draw* before = i < aMid ? &a[head + i] : nullptr;
        const Draw* now = i < bMid ? &b[head + i] : nullptr;
        if (before && now && aMid == bMid && before->sameAs(*now)) continue;
        if (before) add(out, before->area);
        if (now) add(out, now->area);
    }
    // A draw that cannot be cut by a region is taken whole by each one it
    // touches; what that takes in may touch more.
    for (bool grown = !out.empty(); grown;) {
        grown = false;
        for (const Draw& d : b) {
            if (!d.drawnWhole) continue;
            for (size_t i = 0; i < out.size(); ++i)
                if (overlap(out[i], d.area) && !holds(out[i], d.area)) {
                    const Bounds taken = out[i].united(d.area);
                    out.erase(out.begin() + static_cast<long>(i));
                    add(out, taken);
                    grown = true;
                    break;
                }
        }
    }
    return out;
}

void RecordingRenderer::drawTo(Renderer& target, const Draw& d, const std::optional<Bounds>& limit) {
    std::optional<Bounds> clip = d.clip;
    if (limit) clip = clip ? intersected(*clip, *limit) : *limit;
    if (clip && clip->empty()) return;
    if (!m_clipSet || *m_clipSet != clip) target.setClip(clip);
    m_clipSet = clip;
    if (d.raster) target.drawRaster(d.raster, d.toScreen, d.alpha);
    else target.fillRect(d.rect, d.toScreen, d.color, d.alpha);
}

bool RecordingRenderer::replay(const std::optional<std::vector<Bounds>>& rectangles) {
    m_clipSet.reset();
    if (!rectangles) {
        m_target.begin(m_width, m_height, m_background);
        for (const Draw& d : m_draws) drawTo(m_target, d, std::nullopt);
        m_target.setClip(std::nullopt);
        m_target.end();
        return false;
    }
    if (!m_target.beginOver(m_width, m_height)) return replay(std::nullopt);
    for (const Bounds& r : *rectangles) {
        m_target.setClip(r);
        m_clipSet = r;
        // What lies under a picture that covers the rectangle with opaque
        // pixels (a scene's backdrop under the moving characters) never shows.
        size_t first = 0;
        bool covered = false;
        for (size_t i = m_draws.size(); i-- > 0 && !covered;) {
            const Draw& d = m_draws[i];
            if (d.raster && holds(d.area, r) && (!d.clip || holds(*d.clip, r)) &&
                m_target.coversOpaquely(d.raster, d.toScreen, d.alpha, r)) {
                first = i;
                covered = true;
            }
        }
        if (!covered) {
            Color opaque = m_background;
            opaque.a = 255;
            m_target.fillRect(r, Matrix{}, opaque, 1.0);
        }
        for (size_t i = first; i < m_draws.size(); ++i)
            if (overlap(m_draws[i].area, r)) drawTo(m_target, m_draws[i], r);
    }
    m_target.setClip(std::nullopt);
    m_target.end();
    return true;
}

void RecordingRenderer::forgetPictures() {
    for (Draw& d : m_draws) d.raster.reset();
}

} // namespace rt
