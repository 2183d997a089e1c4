#pragma once
#include <memory>
#include <string>
#include <pugixml.hpp>

namespace rt {

// XML documents through pugixml, without exceptions: a text that is not
// well-formed (decided by StrictXmlCheck, not by pugixml's lenient parser)
// gives null, with the fault in why when asked for.
class XmlText {
public:
    static std::unique_ptr<pugi::xml_document> parse(const std::string& text, std::string* why = nullptr);
    // The ordinary indented text form, UTF-8, without a byte-order mark.
    static std::string toText(const pugi::xml_node& node);
    // An element's text without the blanks and line breaks around it (empty
    // for a missing element).
    static std::string trimmedText(const pugi::xml_node& node);
    // Text made safe inside an element or a double-quoted attribute.
    static std::string escaped(const std::string& text);
};

} // namespace rt
