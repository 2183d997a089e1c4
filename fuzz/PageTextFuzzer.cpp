// Page texts with their word timings (packaged JSON).
#include <cstdint>
#include <string>
#include "kar/data/JSONTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fault;
    JSONTextParser::parseBytes(std::string(reinterpret_cast<const char*>(data), size), &fault);
    return 0;
}
