#pragma once
#include "runtime/display/DisplayObjectContainer.h"

// The start-up picture, letterboxed over the whole application until the
// device extension closes it.
class SplashScreen : public rt::DisplayObjectContainer {
public:
    SplashScreen(double width, double height);
};
