#pragma once
#include "runtime/display/Bounds.h"
#include "runtime/display/Matrix.h"
#include "runtime/display/Point.h"

namespace rt {

// Where the stage, of its fixed logical size, lies in a window of any size:
// scaled uniformly to fit and centred, with margins on two sides when the
// aspect ratios differ. Maps stage units to window pixels and back.
class Viewport {
public:
    // The stage filling a window of its own size.
    Viewport(int stageWidth, int stageHeight);
    static Viewport fit(int stageWidth, int stageHeight, int windowWidth, int windowHeight);

    int windowWidth() const { return m_windowWidth; }
    int windowHeight() const { return m_windowHeight; }
    double scale() const { return m_scale; }
    // The stage's rectangle in window pixels.
    Bounds stageRect() const;
    Matrix toWindow() const;
    // A window pixel position in stage units; outside the stage in the margins.
    Point toStage(Point window) const;
    bool hasMargins() const;

private:
    Viewport() = default;
    int m_stageWidth = 0, m_stageHeight = 0;
    int m_windowWidth = 0, m_windowHeight = 0;
    double m_scale = 1, m_offsetX = 0, m_offsetY = 0;
};

} // namespace rt
