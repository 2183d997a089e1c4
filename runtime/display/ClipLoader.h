#pragma once
#include <string>
#include <vector>
#include "runtime/display/ClipDocument.h"
#include "runtime/display/TimelineClip.h"

namespace rt {

// Builds timeline clips from their documents (CLIPS.md beside this file).
// scale is 1 for the normal asset set and 2 for the HD set: every coordinate
// and size is multiplied by it. A damaged document, a missing picture or a
// missing nested clip is logged once; what can be built is built and the
// rest draws nothing. Never null: a document that cannot be read at all
// gives an empty one-frame clip.
class ClipLoader {
public:
    static TimelineClipPtr load(const std::string& path, double scale = 1);
    static TimelineClipPtr build(const ClipDocument& doc, double scale = 1);

    static constexpr int MAX_NESTING = 16;

private:
    static TimelineClipPtr build(const ClipDocument& doc, double scale, std::vector<std::string>& loading);
    static TimelineClipPtr load(const std::string& path, double scale, std::vector<std::string>& loading);
};

} // namespace rt
