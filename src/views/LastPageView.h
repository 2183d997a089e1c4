#pragma once
#include "runtime/ui/Group.h"

// The closing page. Its links and buttons come with the last page.
class LastPageView : public rt::Group {
public:
    LastPageView() { setName("lastView"); }

};
