#pragma once
#include "runtime/display/DisplayObject.h"

// A popup that the popup manager can close: a tap on its close button
// takes it away.
class IPopup {
public:
    virtual ~IPopup() = default;
    virtual rt::DisplayObjectPtr closeButton() const = 0;
};
