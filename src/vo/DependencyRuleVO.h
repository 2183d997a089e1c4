#pragma once
#include <string>

// Tapping `tapped` plays `other` from `startFrame`; `endFrame` ends that segment.
struct DependencyRuleVO {
    std::string tapped;
    std::string other;
    int startFrame = 1;
    int endFrame = 1;
};
