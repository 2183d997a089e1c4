#pragma once
#include <algorithm>
#include <string>
#include "runtime/display/DisplayObject.h"

namespace rt {

class Group;

// A group's layout: answers the two requests of the layout cycle. measure()
// writes the group's measured and minimum sizes; updateDisplayList() sizes
// and places the elements in the size given to the group. Elements are the
// group's children; components take part with their sizes and percentages,
// other display objects with their drawn size.
class LayoutBase {
public:
    virtual ~LayoutBase() = default;
    virtual void measure(Group& group) = 0;
    virtual void updateDisplayList(Group& group, double width, double height) = 0;

    Group* target() const { return m_target; }
    void setTarget(Group* group) { m_target = group; }

    // Element helpers shared by layouts.
    static bool included(const DisplayObject& e);
    static double preferredWidth(const DisplayObject& e);
    static double preferredHeight(const DisplayObject& e);
    static double minWidthOf(const DisplayObject& e);
    static double minHeightOf(const DisplayObject& e);
    static double maxWidthOf(const DisplayObject& e);
    static double maxHeightOf(const DisplayObject& e);
    static double percentWidthOf(const DisplayObject& e);  // NaN when none
    static double percentHeightOf(const DisplayObject& e); // NaN when none
    static void setElementSize(DisplayObject& e, double w, double h);
    // v within [min, max]; a minimum above the maximum wins, as for a component's own size.
    static double bounded(double v, double min, double max) { return std::max(min, std::min(v, max)); }
    static void setElementPosition(DisplayObject& e, double x, double y) { e.setPosition(x, y); }

protected:
    // A changed layout property lays the group out again.
    void invalidateTarget();

private:
    Group* m_target = nullptr;
};

} // namespace rt
