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
//
// Only the app's own pictures reach librsvg, which aborts the process or
// leaks on some inputs: files in the install folder and bytes the code
// makes. A picture from anywhere else (the storage folder, downloads) must
// be a PNG; an SVG from there is refused.
class PictureLibrary {
public:
    static PictureLibrary& instance();

    PictureSourcePtr load(const std::string& path);
    // Bytes the app itself made.
    PictureSourcePtr fromBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes);
    // Bytes from outside the app: PNG only.
    PictureSourcePtr fromOutsideBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes);
    static bool isInInstallFolder(const std::string& path);
    void clear() { m_byPath.clear(); }

private:
    PictureLibrary() = default;
    PictureSourcePtr decode(const std::string& origin, const std::vector<std::uint8_t>& bytes, bool svgAllowed);
    std::map<std::string, PictureSourcePtr> m_byPath;
};

} // namespace rt
