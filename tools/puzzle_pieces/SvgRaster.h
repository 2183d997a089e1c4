#pragma once
#include <optional>
#include <string>
#include "runtime/display/Raster.h"

// An SVG file drawn by librsvg at exactly the size asked, as straight RGBA.
class SvgRaster {
public:
    static std::optional<rt::Raster> render(const std::string& path, int width, int height);
};
