/*
 * Lays elements out in a line with the same code for rows and columns: Axis maps main and cross
 * sizes to width or height, and the sums are done in those terms until the results are written.
 * measure() adds up what the elements want. updateDisplayList() first settles the size of each
 * element and then walks the line placing them, because the main alignment needs the total length.
 * Children that are not included are skipped by both and take no gap.
 */
#include "runtime/ui/LinearLayout.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "runtime/ui/Group.h"

namespace rt {

namespace {

// Sizes along (main) and across (cross) the row, whatever its direction.
struct Axis {
    bool vertical;
    double prefMain(const DisplayObject& e) const {
        return vertical ? LayoutBase::preferredHeight(e) : LayoutBase::preferredWidth(e);
    }
    double prefCross(const DisplayObject& e) const {
        return vertical ? LayoutBase::preferredWidth(e) : LayoutBase::preferredHeight(e);
    }
    double minMain(const DisplayObject& e) const {
        return vertical ? LayoutBase::minHeightOf(e) : LayoutBase::minWidthOf(e);
    }
    double minCross(const DisplayObject& e) const {
        return vertical ? LayoutBase::minWidthOf(e) : LayoutBase::minHeightOf(e);
    }
    double maxMain(const DisplayObject& e) const {
        return vertical ? LayoutBase::maxHeightOf(e) : LayoutBase::maxWidthOf(e);
    }
    double maxCross(const DisplayObject& e) const {
        return vertical ? LayoutBase::maxWidthOf(e) : LayoutBase::maxHeightOf(e);
    }
    double pctMain(const DisplayObject& e) const {
        return vertical ? LayoutBase::percentHeightOf(e) : LayoutBase::percentWidthOf(e);
    }
    double pctCross(const DisplayObject& e) const {
        return vertical ? LayoutBase::percentWidthOf(e) : LayoutBase::percentHeightOf(e);
    }
};

} // namespace

// The minimum counts an element with a percentage at its own minimum, since it can shrink, and the
// others at their preferred size. Preferred widths of 100 and 80, the second with a percentage and
// a minimum of 20, and a gap of 6 make a row 186 wide and at least 126, before padding.
void LinearLayout::measure(Group& group) {
    const Axis ax{m_vertical};
    double main = 0, cross = 0, minMain = 0, minCross = 0;
    int n = 0;
    for (const auto& e : group.children()) {
        if (!included(*e)) continue;
        main += ax.prefMain(*e);
        minMain += std::isnan(ax.pctMain(*e)) ? ax.prefMain(*e) : ax.minMain(*e);
        cross = std::max(cross, ax.prefCross(*e));
        minCross = std::max(minCross, std::isnan(ax.pctCross(*e)) ? ax.prefCross(*e) : ax.minCross(*e));
        ++n;
    }
    const double gaps = n > 1 ? m_gap * (n - 1) : 0;
    const double padMain = m_vertical ? m_padT + m_padB : m_padL + m_padR;
    const double padCross = m_vertical ? m_padL + m_padR : m_padT + m_padB;
    if (m_vertical) {
        group.setMeasuredSize(cross + padCross, main + gaps + padMain);
        group.setMeasuredMinSize(minCross + padCross, minMain + gaps + padMain);
    } else {
        group.setMeasuredSize(main + gaps + padMain, cross + padCross);
        group.setMeasuredMinSize(minMain + gaps + padMain, minCross + padCross);
    }
}

void LinearLayout::updateDisplayList(Group& group, double width, double height) {
    const Axis ax{m_vertical};
    std::vector<DisplayObject*> elements;
    for (const auto& e : group.children())
        if (included(*e)) elements.push_back(e.get());
    const double innerMain = m_vertical ? height - m_padT - m_padB : width - m_padL - m_padR;
    const double innerCross = m_vertical ? width - m_padL - m_padR : height - m_padT - m_padB;
    // The test matters with no elements: size() is unsigned, so size() - 1 would wrap to a huge
    // number.
    const double gaps = elements.size() > 1 ? m_gap * static_cast<double>(elements.size() - 1) : 0;

    double fixed = 0, totalPct = 0;
    for (auto* e : elements) {
        if (std::isnan(ax.pctMain(*e))) fixed += ax.prefMain(*e);
        else totalPct += ax.pctMain(*e);
    }
    // What the fixed elements and the gaps leave, but not below zero. In 300 with a gap of 6 and
    // one fixed element of 94, 200 remains for the other.
    const double share = std::max(0.0, innerMain - gaps - fixed);
    // Percentages below 100 in total are taken as they are and leave space empty; above that they
    // are scaled. With 200 to share, a single 50 gets 100, while two of 100 get 100 each.
    const double divisor = std::max(100.0, totalPct);
    const std::string& crossAlign = m_vertical ? m_hAlign : m_vAlign;
    const std::string& mainAlign = m_vertical ? m_vAlign : m_hAlign;

    std::vector<std::pair<double, double>> sizes; // main, cross
    double used = gaps;
    for (auto* e : elements) {
        const double pm = ax.pctMain(*e), pc = ax.pctCross(*e);
        // The bounds apply after the split and nothing is shared out again, so limited elements
        // can leave space over or overrun the inner size.
        double main = std::isnan(pm) ? ax.prefMain(*e) : bounded(share * pm / divisor, ax.minMain(*e), ax.maxMain(*e));
        double cross;
        // A percentage takes precedence over "justify", which stretches the element to the inner
        // size but not below its minimum.
        if (!std::isnan(pc)) cross = bounded(innerCross * pc / 100, ax.minCross(*e), ax.maxCross(*e));
        else if (crossAlign == "justify") cross = std::max(innerCross, ax.minCross(*e));
        else cross = ax.prefCross(*e);
        sizes.emplace_back(main, cross);
        used += main;
    }

    // Other alignments, "justify" among them, start at zero. Content longer than the inner size
    // gives a negative offset: 120 centred in 100 starts at -10, before padding.
    double pos = 0;
    if (mainAlign == "center" || mainAlign == "middle") pos = (innerMain - used) / 2;
    else if (mainAlign == "right" || mainAlign == "bottom") pos = innerMain - used;
    pos += m_vertical ? m_padT : m_padL;
    double contentMain = 0, contentCross = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        auto [main, cross] = sizes[i];
        double off = 0;
        if (crossAlign == "center" || crossAlign == "middle") off = (innerCross - cross) / 2;
        else if (crossAlign == "right" || crossAlign == "bottom") off = innerCross - cross;
        off += m_vertical ? m_padL : m_padT;
        if (m_vertical) {
            setElementSize(*elements[i], cross, main);
            setElementPosition(*elements[i], off, pos);
        } else {
            setElementSize(*elements[i], main, cross);
            setElementPosition(*elements[i], pos, off);
        }
        // pos and off already hold the leading padding, so only the trailing one is added after
        // the loop.
        contentMain = std::max(contentMain, pos + main);
        contentCross = std::max(contentCross, off + cross);
        pos += main + m_gap;
    }
    if (m_vertical) group.setContentSize(contentCross + m_padR, contentMain + m_padB);
    else group.setContentSize(contentMain + m_padR, contentCross + m_padB);
}

} // namespace rt
