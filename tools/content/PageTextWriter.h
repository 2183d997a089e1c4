#pragma once

#include "StoryPage.h"

#include <string>
#include <vector>

namespace content {

// Writes a page text file: the printed text and one timing entry per unit,
// with the line-end and event markers written into "word".
class PageTextWriter {
public:
    // `times` in seconds, one per unit; written with three decimals.
    static std::string toJson(const StoryPage& page, const std::vector<double>& times);
    static std::string escape(const std::string& s);
};

} // namespace content
