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
    // Larger pictures are refused: a downloaded banner must not be able to ask
    // for a gigabyte of pixels (4096 x 4096 is 64 MiB; the app draws far less).
    static constexpr unsigned MAX_SIDE = 4096;

    static std::optional<Raster> decode(const std::vector<std::uint8_t>& bytes);
    static std::optional<Raster> readFile(const std::string& path);
    static std::vector<std::uint8_t> encode(const Raster& raster);
    // An atomic replace: a failed write leaves no half file.
    static bool writeFile(const Raster& raster, const std::string& path);
};

} // namespace rt
