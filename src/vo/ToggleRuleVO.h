#pragma once
#include <string>

// A tapped object that switches on and off: state "0" (off) or "1" (on).
struct ToggleRuleVO {
    std::string object;
    std::string state;
};
