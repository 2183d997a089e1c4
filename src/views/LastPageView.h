#pragma once
#include "runtime/display/DisplayObjectContainer.h"

// The closing page. Its links and buttons come with the last page.
class LastPageView : public rt::DisplayObjectContainer {
public:
    LastPageView() { setName("lastView"); }

};
