#pragma once
#include <string>

// Tapping `tapped` hides `hidden`.
struct HideRuleVO {
    std::string tapped;
    std::string hidden;
};
