/*
 * Holds a size and a colour, and uses the same box for its bounds and for what it paints, so the
 * two agree. Changes go through the setters, which call markChanged() even when the new value
 * equals the old one.
 */
#pragma once
#include "runtime/display/Color.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// A plain filled rectangle from (0, 0) to its size.
class FilledRect : public DisplayObject {
public:
    FilledRect(double width, double height, Color color) : m_w(width), m_h(height), m_color(color) {}

    Color color() const { return m_color; }
    void setColor(Color c) { m_color = c; markChanged(); }
    void setSize(double width, double height) { m_w = width; m_h = height; markChanged(); }

    Bounds contentBounds() const override { return {0, 0, m_w, m_h}; }

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double alpha) override;

private:
    double m_w, m_h;
    Color m_color;
};

} // namespace rt
