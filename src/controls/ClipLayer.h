#pragma once
#include <string>
#include "runtime/ui/Group.h"

// A layer of an activity page that holds a story clip (a scene or its
// background) at the place its fitting gives. It stays out of the page's
// layout: a cover-fitted background overhangs the page and, measured, would
// widen it.
class ClipLayer : public rt::Group {
public:
    explicit ClipLayer(const std::string& name) {
        setName(name);
        setIncludeInLayout(false);
    }
};
