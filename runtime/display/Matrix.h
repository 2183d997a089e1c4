#pragma once
#include "runtime/display/Bounds.h"
#include "runtime/display/Point.h"

namespace rt {

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // This transform applied after `inner`.
    Matrix operator*(const Matrix& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // False for a transform that squeezes everything onto a line or a point.
    bool invertible() const;
    // The inverse; all zeros when not invertible().
    Matrix inverted() const;
    Bounds apply(const Bounds& r) const;
    // The larger of the two axis scales: how many screen pixels one unit covers.
    double maxScale() const;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Matrix rotationDegrees(double degrees);
};

} // namespace rt
