#pragma once
#include <string>
#include "runtime/ui/LayoutBase.h"

namespace rt {

// Elements in one row (horizontal) or one column (vertical) with a gap,
// padding on four sides and alignment on both axes. Along the row, elements
// with a percentage share what the others leave (shares above 100 % in all
// are scaled down to fit); across it, a percentage is of the inner size.
// horizontalAlign: "left", "center", "right", "justify" (across a column);
// verticalAlign: "top", "middle", "bottom", "justify" (across a row).
class LinearLayout : public LayoutBase {
public:
    explicit LinearLayout(bool vertical) : m_vertical(vertical) {}

    double gap() const { return m_gap; }
    void setGap(double v) { m_gap = v; invalidateTarget(); }
    double paddingLeft() const { return m_padL; }
    double paddingTop() const { return m_padT; }
    double paddingRight() const { return m_padR; }
    double paddingBottom() const { return m_padB; }
    void setPaddingLeft(double v) { m_padL = v; invalidateTarget(); }
    void setPaddingTop(double v) { m_padT = v; invalidateTarget(); }
    void setPaddingRight(double v) { m_padR = v; invalidateTarget(); }
    void setPaddingBottom(double v) { m_padB = v; invalidateTarget(); }
    void setPadding(double v) { m_padL = m_padT = m_padR = m_padB = v; invalidateTarget(); }
    const std::string& horizontalAlign() const { return m_hAlign; }
    const std::string& verticalAlign() const { return m_vAlign; }
    void setHorizontalAlign(const std::string& v) { m_hAlign = v; invalidateTarget(); }
    void setVerticalAlign(const std::string& v) { m_vAlign = v; invalidateTarget(); }

    void measure(Group& group) override;
    void updateDisplayList(Group& group, double width, double height) override;

private:
    bool m_vertical;
    double m_gap = 6;
    double m_padL = 0, m_padT = 0, m_padR = 0, m_padB = 0;
    std::string m_hAlign = "left";
    std::string m_vAlign = "top";
};

} // namespace rt
