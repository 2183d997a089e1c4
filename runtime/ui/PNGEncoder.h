#pragma once
#include <cstdint>
#include <vector>
#include "runtime/display/Raster.h"

namespace rt {

// Encodes a bitmap (a Raster, e.g. a BitmapCache::snapshot) as PNG bytes.
class PNGEncoder {
public:
    static std::vector<std::uint8_t> encode(const Raster& bitmap);
};

} // namespace rt
