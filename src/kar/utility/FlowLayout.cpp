/*
 * Arranges a group's children from left to right in rows and reports the size they need. Measuring
 * and placing share layoutPass(), so both break rows alike. As the height depends on a width known
 * only when placing, the last width is kept for the next measurement.
 */
#include "kar/utility/FlowLayout.h"
#include <algorithm>
#include <cmath>
#include "runtime/ui/Group.h"

void FlowLayout::measure(rt::Group& group) { layoutPass(group, m_lastContainerWidth, false); }

void FlowLayout::updateDisplayList(rt::Group& group, double width, double) { layoutPass(group, width, true); }

void FlowLayout::layoutPass(rt::Group& group, double containerWidth, bool place) {
    double x = m_paddingLeft;
    double y = m_paddingTop;
    const double available = containerWidth - m_paddingLeft - m_paddingRight;
    double rowHeight = 0;
    double right = m_paddingLeft;
    double bottom = m_paddingTop;
    double widest = 0;
    // A group without children keeps the sizes it had.
    if (group.numChildren() == 0) return;
    for (const auto& element : group.children()) {
        rt::DisplayObject& e = *element;
        const double w = preferredWidth(e);
        const double h = preferredHeight(e);
        setElementSize(e, w, h);
        // An excluded child is still sized, but takes no room and no gap.
        if (!included(e)) continue;
        rowHeight = std::max(rowHeight, h);
        if (x + w > available) {
            x = m_paddingLeft;
            y += rowHeight + m_verticalGap;
            rowHeight = 0;
        }
        if (place) setElementPosition(e, x, y);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
        widest = std::max(widest, w);
        x += w + m_horizontalGap;
    }
    const double contentWidth = std::ceil(right + m_paddingRight);
    const double contentHeight = std::ceil(bottom + m_paddingBottom);
    if (place) {
        group.setContentSize(contentWidth, contentHeight);
        // The nested pass stores the new height, so placing again with the same width and content
        // finds nothing changed and the invalidation does not repeat endlessly.
        if (containerWidth != m_lastContainerWidth || contentHeight != m_lastMeasuredHeight) {
            // The height depends on the width: measure again in the width given,
            // and let the parent make room for the rows.
            m_lastContainerWidth = containerWidth;
            layoutPass(group, m_lastContainerWidth, false);
            if (dynamic_cast<rt::UIComponent*>(group.parent())) {
                group.invalidateSize();
                group.invalidateParentSizeAndDisplayList();
            }
        }
        return;
    }
    group.setMeasuredSize(contentWidth, contentHeight);
    // The widest child sets the minimum width: 80 with paddings of 5 gives 90.
    group.setMeasuredMinSize(std::ceil(m_paddingLeft + widest + m_paddingRight), 0);
    m_lastMeasuredHeight = contentHeight;
}
