#pragma once
#include "runtime/ui/LinearLayout.h"

namespace rt {

// Elements side by side from left to right (see LinearLayout).
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(false) {}
};

} // namespace rt
