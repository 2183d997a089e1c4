#pragma once
#include <optional>
#include <string>
#include <nlohmann/json.hpp>

namespace rt {

// JSON decoding through nlohmann-json without exceptions: a text that is
// not valid JSON gives nothing.
class JsonText {
public:
    static std::optional<nlohmann::json> parse(const std::string& text);
};

} // namespace rt
