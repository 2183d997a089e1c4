/*
 * Does the matrix work that needs a determinant, trigonometry or a search for extremes.
 */
#include "runtime/display/Matrix.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace rt {

namespace {
constexpr double MIN_DETERMINANT = 1e-12;
}

bool Matrix::invertible() const { return std::abs(a * d - b * c) >= MIN_DETERMINANT; }

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    if (!invertible()) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The shift is undone in the inverse's own axes: scale 2 with tx 10 inverts to scale 0.5 with
    // tx -5, which takes 10 back to 0.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Bounds Matrix::apply(const Bounds& r) const {
    if (r.empty()) return {};
    // After a turn any corner can be the outermost, so all four count: a 2 by 1 box turned by 90
    // degrees becomes about 1 wide and 2 high, starting at x = -1.
    Point p[4] = {apply(Point{r.x, r.y}), apply(Point{r.x + r.width, r.y}), apply(Point{r.x, r.y + r.height}),
                  apply(Point{r.x + r.width, r.y + r.height})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
        l = std::min(l, q.x);
        t = std::min(t, q.y);
        rr = std::max(rr, q.x);
        bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
}

// Measures how long the unit axes become, so rotation does not affect it.
double Matrix::maxScale() const { return std::max(std::hypot(a, b), std::hypot(c, d)); }

Matrix Matrix::rotationDegrees(double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

} // namespace rt
