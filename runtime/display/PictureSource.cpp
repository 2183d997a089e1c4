#include "runtime/display/PictureSource.h"
#include <cmath>
#include <numbers>

namespace rt {

bool PictureSource::opaqueNear(double x, double y, double radius) {
    constexpr std::uint8_t OPAQUE_ENOUGH = 32;
    if (alphaAt(x, y) >= OPAQUE_ENOUGH) return true;
    if (!(radius > 0)) return false;
    // Two rings of samples, at half the radius and at the radius.
    for (int i = 0; i < 8; ++i) {
        const double angle = i * std::numbers::pi / 4.0;
        for (double r : {radius * 0.5, radius})
            if (alphaAt(x + r * std::cos(angle), y + r * std::sin(angle)) >= OPAQUE_ENOUGH) return true;
    }
    return false;
}

} // namespace rt
