#pragma once
#include <string>

// `object` can be dragged and is to be dropped onto `target`.
struct DragRuleVO {
    std::string object;
    std::string target;
};
