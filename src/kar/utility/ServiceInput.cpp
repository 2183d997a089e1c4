/*
 * Filters names, schemes and picture bytes by fixed rules and answers with a plain yes or no, or
 * with a picture ready to draw. Both PNG entry points share one decoding helper, which reads the
 * size from the header before it lets the decoder allocate anything. The functions keep no state,
 * so they can be called in any order.
 */
#include "kar/utility/ServiceInput.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/RasterPicture.h"
#include "runtime/io/FileSystem.h"

namespace {

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The cast to unsigned char matters: tolower is undefined for the negative values a char above 127
// may have.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The caller must make sure that four bytes exist from the offset on. Bytes 00 00 0A 00 give 10 *
// 256 = 2560.
std::uint32_t bigEndian(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

} // namespace

bool ServiceInput::isSafeName(const std::string& value) {
    return !value.empty() && value.size() <= MAX_NAME && std::all_of(value.begin(), value.end(), [](char c) {
        return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '_';
    });
}

bool ServiceInput::isSafeAppScheme(const std::string& scheme) {
    static constexpr std::array<std::string_view, 12> forbidden = {
        "file", "javascript", "vbscript", "data", "about", "blob", "filesystem", "jar", "view-source", "content",
        "intent", "ms-msdt"};
    if (scheme.empty() || scheme.size() > MAX_NAME || !isAsciiLetter(scheme[0])) return false;
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
            return isAsciiLetter(c) || isAsciiDigit(c) || c == '+' || c == '-' || c == '.';
        }))
        return false;
    // Schemes ignore case, so "JavaScript" has to be lowered to match its entry in the list.
    const std::string name = lower(scheme);
    return std::find(forbidden.begin(), forbidden.end(), name) == forbidden.end();
}

namespace {

std::optional<rt::Raster> decodeAcceptable(const std::string& bytes) {
    // The explicit length 8 takes the signature as bytes, not as a terminated string.
    static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // The signature, then the IHDR chunk: length 13, "IHDR", width, height.
    if (bytes.size() < 33 || std::string_view(bytes).substr(0, 8) != signature) return std::nullopt;
    if (bytes.compare(12, 4, "IHDR") != 0) return std::nullopt;
    // The product needs 64 bits: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
    const unsigned long long width = bigEndian(bytes, 16), height = bigEndian(bytes, 20);
    if (width == 0 || height == 0 || width * height > ServiceInput::MAX_PIXELS) return std::nullopt;
    // Within the size, it must also decode whole: a picture cut short is refused.
    return rt::PngCodec::decode(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

} // namespace

// Decodes the whole picture and drops it; acceptablePicture spares a second decoding when the
// picture is also drawn.
bool ServiceInput::isAcceptablePicture(const std::string& bytes) { return decodeAcceptable(bytes).has_value(); }

rt::PictureSourcePtr ServiceInput::acceptablePicture(const std::string& origin, const std::string& bytes) {
    auto raster = decodeAcceptable(bytes);
    if (!raster) return nullptr;
    return std::make_shared<rt::RasterPicture>(origin, std::make_shared<const rt::Raster>(std::move(*raster)));
}

rt::PictureSourcePtr ServiceInput::keptPicture(const std::string& path) {
    auto bytes = rt::FileSystem::readBytes(path);
    // An unreadable file is passed on as empty bytes under the same path.
    return rt::PictureLibrary::instance().fromOutsideBytes(path, bytes.value_or(rt::FileSystem::Bytes{}));
}
