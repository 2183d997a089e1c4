#pragma once
#include "runtime/display/DisplayObjectContainer.h"

// The activity screen. Its menu and activity pages come with the activities.
class ActivityView : public rt::DisplayObjectContainer {
public:
    ActivityView() { setName("activityView"); }

};
