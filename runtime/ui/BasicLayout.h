#pragma once
#include "runtime/ui/LayoutBase.h"

namespace rt {

// Absolute layout: elements keep their own positions; each gets its preferred
// size, or a percentage of the group's size. The group measures to the
// bottom-right corner of its furthest element.
class BasicLayout : public LayoutBase {
public:
    void measure(Group& group) override;
    void updateDisplayList(Group& group, double width, double height) override;
};

} // namespace rt
