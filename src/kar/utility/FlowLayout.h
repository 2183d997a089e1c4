#pragma once
#include <limits>
#include "runtime/ui/LayoutBase.h"

// Elements side by side in reading order, wrapped into a further row when
// the next one's right edge would pass the available width; rows are left
// aligned. Before the first placement a measurement lays everything in one
// row (the last container width starts as the largest number).
class FlowLayout : public rt::LayoutBase {
public:
    double paddingLeft() const { return m_paddingLeft; }
    void setPaddingLeft(double v) { m_paddingLeft = v; invalidateTarget(); }
    double paddingTop() const { return m_paddingTop; }
    void setPaddingTop(double v) { m_paddingTop = v; invalidateTarget(); }
    double paddingRight() const { return m_paddingRight; }
    void setPaddingRight(double v) { m_paddingRight = v; invalidateTarget(); }
    double paddingBottom() const { return m_paddingBottom; }
    void setPaddingBottom(double v) { m_paddingBottom = v; invalidateTarget(); }
    double horizontalGap() const { return m_horizontalGap; }
    void setHorizontalGap(double v) { m_horizontalGap = v; invalidateTarget(); }
    double verticalGap() const { return m_verticalGap; }
    void setVerticalGap(double v) { m_verticalGap = v; invalidateTarget(); }

    void measure(rt::Group& group) override;
    void updateDisplayList(rt::Group& group, double width, double height) override;

private:
    // One pass over the elements in the container width; places them only when asked.
    void layoutPass(rt::Group& group, double containerWidth, bool place);

    double m_paddingLeft = 0;
    double m_paddingTop = 0;
    double m_paddingRight = 0;
    double m_paddingBottom = 0;
    double m_horizontalGap = 5;
    double m_verticalGap = 5;
    double m_lastContainerWidth = std::numeric_limits<double>::max();
    double m_lastMeasuredHeight = std::numeric_limits<double>::max();
};
