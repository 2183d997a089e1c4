#pragma once
#include <memory>
#include <string>

namespace rt {

class DisplayObject;
class DisplayObjectContainer;

// The display tree as a checker sees it from outside.
class DisplayTreeWriter {
public:
    // JSON: per object its name, class, bounds on the stage [x, y, width,
    // height], visible, alpha, and for timeline clips the current frame, the
    // frame count and whether it plays; children bottom first. An invisible
    // object is listed without its children.
    static std::string write(const DisplayObjectContainer& root);
    // The top-most object of that name that shows: it and every ancestor
    // visible and not fully transparent. Null when there is none.
    static std::shared_ptr<DisplayObject> topMostVisible(const DisplayObjectContainer& root, const std::string& name);
    // "rt::TimelineClip", "NextPageView".
    static std::string className(const DisplayObject& object);
};

} // namespace rt
