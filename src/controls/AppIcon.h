#pragma once
#include <optional>
#include "runtime/display/Raster.h"

// The app's icon: one pig's face on a round sky-blue tile. Small icons (at
// most SMALL_SIDE pixels: the desktop's menus and title bars) use a drawing
// of bold shapes only; larger ones the same face with its details. The
// window shows it, and the desktop's icons at 16 to 512 pixels are made from
// it at build time (tools/app_icons).
class AppIcon {
public:
    static constexpr const char* PICTURE = "app:/assets/images/pictures/ui/appIcon.svg";
    static constexpr const char* SMALL_PICTURE = "app:/assets/images/pictures/ui/appIconSmall.svg";
    static constexpr int SMALL_SIDE = 32;

    // side x side pixels; nullopt when the picture cannot be read.
    static std::optional<rt::Raster> render(int side);
};
