#pragma once
#include <string>
#include <string_view>

namespace rt {

// Whether a text is a well-formed XML 1.0 document in UTF-8, checked
// strictly, since pugixml accepts much that is not (text or a second element
// beside the root, undefined entities, bytes that are not UTF-8, unmatched
// quotes in names). A document type declaration is refused as well: the
// app's own documents never carry one, and its entities are a way to make a
// small file expand into a huge one. Iterative, so any depth of nesting is
// safe; linear in the length of the text.
class StrictXmlCheck {
public:
    // True when well-formed; otherwise false, with why set to the first fault
    // and the byte offset where it was found.
    static bool isWellFormed(std::string_view text, std::string& why);
};

} // namespace rt
