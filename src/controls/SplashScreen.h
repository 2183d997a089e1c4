#pragma once
#include "runtime/display/PictureSource.h"

// The start-up picture; the application shows it letterboxed over the whole
// screen until it is complete or the device closes its splash.
class SplashScreen {
public:
    static rt::PictureSourcePtr picture();
};
