/*
 * Builds the page file as text by hand, so that each timing entry stays on one line, and leaves
 * only the escaping of values to the JSON library. Each unit's markers are folded back into its
 * word before the entry is dumped.
 */
#include "kar/data/JSONTextWriter.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace {

// Text that is not UTF-8 is written with replacement characters rather than refused.
constexpr auto REPLACE_INVALID = nlohmann::json::error_handler_t::replace;

// The opening quotation mark a unit's text begins with, or "".
std::string openingQuote(const std::string& text) {
    for (const char* quote : {"\"", "'", "\xE2\x80\x9C", "\xE2\x80\x98", "\xC2\xAB"})
        if (text.rfind(quote, 0) == 0) return quote;
    return {};
}

// A unit with text "Hello (quote included), marker cat and a line break gives #"@cat@Hello. An
// empty marker name still writes @@, as only a missing one skips the marker.
std::string wordOf(const TextBlockVO& block) {
    std::string word = block.placeForLineBreak ? "#" : "";
    if (!block.KeyframeWord) return word + block.text;
    const std::string quote = openingQuote(block.text);
    return word + quote + "@" + *block.KeyframeWord + "@" + block.text.substr(quote.size());
}

} // namespace

std::string JSONTextWriter::write(const TextPageVO& page) {
    std::string out = "{\n  \"text\": " + nlohmann::json(page.text).dump(-1, ' ', false, REPLACE_INVALID) + ",\n  \"wordTiming\": [";
    const char* separator = "\n";
    for (const auto& block : page.textBlockList) {
        nlohmann::ordered_json entry;
        entry["word"] = wordOf(*block);
        // Rounds to the nearest millisecond: 1.23456 becomes 1235 / 1000 = 1.235.
        entry["time"] = std::round(block->textBlockStartTime * 1000.0) / 1000.0;
        entry["start"] = block->startIndex;
        entry["length"] = block->length;
        out += separator;
        out += "    " + entry.dump(-1, ' ', false, REPLACE_INVALID);
        // Only entries after the first are preceded by a comma, so the last has none trailing.
        separator = ",\n";
    }
    return out + "\n  ]\n}\n";
}
