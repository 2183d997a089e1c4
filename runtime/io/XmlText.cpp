#include "runtime/io/XmlText.h"
#include <sstream>

namespace rt {

std::unique_ptr<pugi::xml_document> XmlText::parse(const std::string& text) {
    auto doc = std::make_unique<pugi::xml_document>();
    const auto result = doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) return nullptr;
    return doc;
}

std::string XmlText::toText(const pugi::xml_node& node) {
    std::ostringstream out;
    node.print(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace rt
