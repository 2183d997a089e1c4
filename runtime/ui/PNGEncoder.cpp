/*
 * Hands the bitmap to PngCodec::encode and returns the resulting bytes.
 */
#include "runtime/ui/PNGEncoder.h"
#include "runtime/display/PngCodec.h"

namespace rt {

std::vector<std::uint8_t> PNGEncoder::encode(const Raster& bitmap) { return PngCodec::encode(bitmap); }

} // namespace rt
