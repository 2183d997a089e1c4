#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "runtime/display/PictureSource.h"

namespace rt {

// Loads pictures from files or bytes (SVG or PNG, told apart by content) and
// keeps one source per file. A missing or damaged file gives an invalid
// source that draws nothing, and is logged once.
class PictureLibrary {
public:
    static PictureLibrary& instance();

    PictureSourcePtr load(const std::string& path);
    PictureSourcePtr fromBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes);
    void clear() { m_byPath.clear(); }

private:
    PictureLibrary() = default;
    std::map<std::string, PictureSourcePtr> m_byPath;
};

} // namespace rt
