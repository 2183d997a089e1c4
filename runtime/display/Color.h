#pragma once
#include <cstdint>

namespace rt {

// 0xRRGGBB plus an alpha, as the art and the app name colours.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    static constexpr Color rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                static_cast<std::uint8_t>(hex), alpha};
    }
    bool operator==(const Color&) const = default;
};

} // namespace rt
