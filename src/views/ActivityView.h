#pragma once
#include "runtime/ui/Group.h"

// The activity screen. Its menu and activity pages come with the activities.
class ActivityView : public rt::Group {
public:
    ActivityView() { setName("activityView"); }

};
