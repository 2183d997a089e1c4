/*
 * Turns text into a pugixml document and back, with helpers for an element's text and for
 * escaping. parse() lets the strict check decide first, and pugixml sees only text that has passed
 * it.
 */
#include "runtime/io/XmlText.h"
#include <sstream>
#include "runtime/io/StrictXmlCheck.h"

namespace rt {

std::unique_ptr<pugi::xml_document> XmlText::parse(const std::string& text, std::string* why) {
    std::string fault;
    if (!StrictXmlCheck::isWellFormed(text, fault)) {
        if (why) *why = fault;
        return nullptr;
    }
    auto doc = std::make_unique<pugi::xml_document>();
    // load_buffer() works on its own copy, so the document does not depend on the caller's string.
    const auto result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        if (why) *why = result.description();
        return nullptr;
    }
    return doc;
}

std::string XmlText::trimmedText(const pugi::xml_node& node) {
    const std::string text = node.text().get();
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    // For "  a b\n" first is 2 and the last is 4, so 3 characters remain: "a b".
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::string XmlText::toText(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

// Each input character is looked at once, so added entities are not escaped again; text already
// escaped is, and "&lt;" becomes "&amp;lt;".
std::string XmlText::escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

} // namespace rt
