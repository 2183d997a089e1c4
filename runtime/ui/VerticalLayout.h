#pragma once
#include "runtime/ui/LinearLayout.h"

namespace rt {

// Elements from top to bottom (see LinearLayout).
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(true) {}
};

} // namespace rt
