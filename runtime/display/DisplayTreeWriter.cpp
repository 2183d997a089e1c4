/*
 * Describes a display tree as JSON text and finds visible objects by name. Writing recurses from
 * the root, adding timeline state for clips and giving all bounds in the root's own space. The
 * search walks the same child lists but skips whatever is hidden or fully transparent.
 */
#include "runtime/display/DisplayTreeWriter.h"
#include <cxxabi.h>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TimelineClip.h"

namespace rt {

namespace {

nlohmann::ordered_json describe(const DisplayObject& o, const DisplayObject* space) {
    nlohmann::ordered_json j;
    j["name"] = o.name();
    j["class"] = DisplayTreeWriter::className(o);
    const Bounds b = o.boundsIn(space);
    j["bounds"] = {b.x, b.y, b.width, b.height};
    j["visible"] = o.visible();
    j["alpha"] = o.alpha();
    if (auto clip = dynamic_cast<const TimelineClip*>(&o)) {
        j["frame"] = clip->currentFrame();
        j["totalFrames"] = clip->totalFrames();
        j["playing"] = clip->isPlaying();
    }
    auto container = dynamic_cast<const DisplayObjectContainer*>(&o);
    // A hidden container is still listed itself, but without its children; an empty one has no
    // "children" key either.
    if (container && o.visible() && container->numChildren() > 0) {
        auto& children = j["children"] = nlohmann::ordered_json::array();
        for (const auto& child : container->children()) children.push_back(describe(*child, space));
    }
    return j;
}

// Depth first, top-most last: the last match drawn wins.
void search(const DisplayObjectPtr& o, const std::string& name, DisplayObjectPtr& found) {
    // Returning here skips the whole subtree, since nothing below a hidden or transparent object
    // is drawn.
    if (!o->visible() || o->alpha() <= 0) return;
    if (o->name() == name) found = o;
    if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o))
        for (const auto& child : c->children()) search(child, name, found);
}

} // namespace

std::string DisplayTreeWriter::className(const DisplayObject& object) {
    // The parameter is a reference to a polymorphic type, so typeid gives the object's actual
    // class, not DisplayObject.
    const char* raw = typeid(object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : raw;
    // The demangler allocates its result with malloc, so it is freed here after being copied;
    // freeing null does nothing.
    std::free(demangled);
    return name;
}

std::string DisplayTreeWriter::write(const DisplayObjectContainer& root) { return describe(root, &root).dump(1) + "\n"; }

std::shared_ptr<DisplayObject> DisplayTreeWriter::topMostVisible(const DisplayObjectContainer& root, const std::string& name) {
    DisplayObjectPtr found;
    // The root can rule out every match by being hidden, but its own name is not compared.
    if (!root.visible() || root.alpha() <= 0) return found;
    for (const auto& child : root.children()) search(child, name, found);
    return found;
}

} // namespace rt
