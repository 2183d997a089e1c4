/*
 * Sizes a group from its children's own positions and sizes in measure(), then gives each child
 * its final size in updateDisplayList(). Both passes skip children left out of the layout, and
 * neither moves a child.
 */
#include "runtime/ui/BasicLayout.h"
#include <algorithm>
#include <cmath>
#include "runtime/ui/Group.h"

namespace rt {

void BasicLayout::measure(Group& group) {
    double w = 0, h = 0, minW = 0, minH = 0;
    for (const auto& e : group.children()) {
        if (!included(*e)) continue;
        w = std::max(w, e->x() + preferredWidth(*e));
        h = std::max(h, e->y() + preferredHeight(*e));
        minW = std::max(minW, e->x() + minWidthOf(*e));
        minH = std::max(minH, e->y() + minHeightOf(*e));
    }
    group.setMeasuredSize(w, h);
    group.setMeasuredMinSize(minW, minH);
}

void BasicLayout::updateDisplayList(Group& group, double width, double height) {
    double right = 0, bottom = 0;
    for (const auto& e : group.children()) {
        if (!included(*e)) continue;
        const double pw = percentWidthOf(*e), ph = percentHeightOf(*e);
        // NaN means no percentage is set. Otherwise 50 percent of a group width of 300 asks for
        // 150, before bounded() applies the element's limits.
        double w = std::isnan(pw) ? preferredWidth(*e) : bounded(width * pw / 100, minWidthOf(*e), maxWidthOf(*e));
        double h = std::isnan(ph) ? preferredHeight(*e) : bounded(height * ph / 100, minHeightOf(*e), maxHeightOf(*e));
        setElementSize(*e, w, h);
        right = std::max(right, e->x() + w);
        bottom = std::max(bottom, e->y() + h);
    }
    group.setContentSize(right, bottom);
}

} // namespace rt
