// PNG pictures (downloaded banners, cached rasters).
#include <cstdint>
#include <vector>
#include "runtime/display/PngCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::PngCodec::decode(std::vector<std::uint8_t>(data, data + size));
    return 0;
}
