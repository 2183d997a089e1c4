// Timeline clip documents (packaged JSON, read at every page).
#include <cstdint>
#include <string>
#include "runtime/display/ClipDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    rt::ClipDocument::parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.clip.json");
    return 0;
}
