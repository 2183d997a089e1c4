/*
 * Parses with exceptions off and turns the parser's discarded value into nullopt.
 */
#include "runtime/io/JsonText.h"

namespace rt {

std::optional<nlohmann::json> JsonText::parse(const std::string& text) {
    auto value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

} // namespace rt
