#pragma once
#include <memory>
#include <string>
#include <vector>
#include "kar/data/TextBlockVO.h"

// One page text: the printed text and its units in reading order.
class TextPageVO {
public:
    std::string text;
    std::vector<std::shared_ptr<TextBlockVO>> textBlockList;
};
