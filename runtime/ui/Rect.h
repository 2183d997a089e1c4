/*
 * Joins a component's box with one fill; drawing and hit testing both read the current size, so a
 * resize needs no extra step here.
 */
#pragma once
#include "runtime/display/Color.h"
#include "runtime/ui/UIComponent.h"

namespace rt {

// A filled rectangle over the component's box.
class Rect : public UIComponent {
public:
    explicit Rect(Color fill = Color::rgb(0x000000)) : m_fill(fill) {}
    Color fill() const { return m_fill; }
    void setFill(Color c) { m_fill = c; markChanged(); }
    // Widens the box by the tolerance on each side: with a tolerance of 5, a width of 100 spans -5
    // to 105.
    bool hitTestContent(Point local, double tolerance) const override {
        return Bounds{-tolerance, -tolerance, width() + 2 * tolerance, height() + 2 * tolerance}.contains(local);
    }

protected:
    void draw(Renderer& renderer, const Matrix& toScreen, double alpha) override;

private:
    Color m_fill;
};

} // namespace rt
