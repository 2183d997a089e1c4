#pragma once
#include <optional>
#include "runtime/display/Raster.h"

// The app's icon: the middle pig's face, cut square from the cover picture.
// The window shows it, and the desktop's icons at 16 to 512 pixels are made
// from it at build time (tools/app_icons).
class AppIcon {
public:
    static constexpr const char* COVER_PICTURE = "app:/assets/images/registry/FIRST_SCREEN_BACKGROUND.svg";
    // The square in the cover picture's own units (1600 x 1000).
    static constexpr double CROP_X = 585, CROP_Y = 570, CROP_SIDE = 240;

    // side x side pixels; nullopt when the cover picture cannot be read.
    static std::optional<rt::Raster> render(int side);
};
