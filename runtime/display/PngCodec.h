#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "runtime/display/Raster.h"

namespace rt {

// PNG reading and writing with libpng; failures give nullopt / false, never throw.
class PngCodec {
public:
    static std::optional<Raster> decode(const std::vector<std::uint8_t>& bytes);
    static std::optional<Raster> readFile(const std::string& path);
    static std::vector<std::uint8_t> encode(const Raster& raster);
    // Written to a temporary file and renamed, so a failed write leaves no half file.
    static bool writeFile(const Raster& raster, const std::string& path);
};

} // namespace rt
