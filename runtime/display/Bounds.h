/*
 * Plain rectangle arithmetic in which a width or height of 0 or less means empty.
 */
#pragma once
#include <algorithm>
#include "runtime/display/Point.h"

namespace rt {

// An axis-aligned rectangle; empty() when it holds nothing.
struct Bounds {
    double x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // The right and bottom edges are outside, so a point on an edge shared by two rectangles
    // belongs to one.
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // An empty side is ignored, so its x and y never stretch the result.
    Bounds united(const Bounds& o) const {
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(x + width, o.x + o.width), b = std::max(y + height, o.y + o.height);
        return {l, t, r - l, b - t};
    }
    bool operator==(const Bounds&) const = default;
};

} // namespace rt
