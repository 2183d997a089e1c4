/*
 * Turns the bytes of a page text into display units with start times and marker flags.
 * parseBytes() strips a byte-order mark and decodes the JSON, then parseJSON() has faultOf() check
 * the whole object before it builds anything. One bad entry therefore refuses the entire page, and
 * the conversions that follow can rely on the members and their types. The fault text is written
 * on failure and left alone on success.
 */
#include "kar/data/JSONTextParser.h"
#include <algorithm>
#include <cstdint>
#include "runtime/io/JsonText.h"

namespace {

bool isMarkerNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

// The leftmost match of @[\w ]*@ (ASCII word characters, as the marker rule has them).
bool findEventMarker(const std::string& text, size_t& at, size_t& length) {
    // A failed candidate is followed by a search from the very next "@", since its closing sign
    // may open the real marker: in "a@b-c@d@" the hyphen rules out the first, and the match is
    // "@d@" at 5 with length 3.
    for (size_t i = text.find('@'); i != std::string::npos; i = text.find('@', i + 1)) {
        size_t j = i + 1;
        while (j < text.size() && isMarkerNameChar(text[j])) ++j;
        if (j < text.size() && text[j] == '@') {
            at = i;
            length = j - i + 1;
            return true;
        }
    }
    return false;
}

// What is wrong with the object, or "" when it is a page text.
std::string faultOf(const nlohmann::json& object) {
    if (!object.is_object()) return "not a JSON object";
    auto text = object.find("text");
    if (text == object.end() || !text->is_string()) return "\"text\" missing or not a string";
    auto timing = object.find("wordTiming");
    if (timing == object.end() || !timing->is_array()) return "\"wordTiming\" missing or not an array";
    // An empty array passes and gives a page without units.
    for (size_t i = 0; i < timing->size(); ++i) {
        const auto& entry = (*timing)[i];
        const std::string where = "entry " + std::to_string(i) + " of \"wordTiming\"";
        if (!entry.is_object()) return where + " is not an object";
        auto word = entry.find("word");
        if (word == entry.end() || !word->is_string()) return where + ": \"word\" missing or not a string";
        auto time = entry.find("time");
        if (time == entry.end() || !(time->is_number() || time->is_null()))
            return where + ": \"time\" missing or neither a number nor null";
        for (const char* name : {"start", "length"}) {
            auto member = entry.find(name);
            if (member == entry.end() || !member->is_number_integer())
                return where + ": \"" + name + "\" missing or not an integer";
        }
    }
    return {};
}

// The unsigned case comes first because a value above the signed 64-bit maximum could turn
// negative on conversion and be held at the wrong edge. 3000000000 becomes 2147483647, -3000000000
// becomes -2147483648.
int toInt(const nlohmann::json& value) {
    // Informational members: values beyond int are held at its edge, never wrapped.
    if (value.is_number_unsigned())
        return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT32_MAX));
    return static_cast<int>(std::clamp<std::int64_t>(value.get<std::int64_t>(), INT32_MIN, INT32_MAX));
}

} // namespace

std::shared_ptr<TextPageVO> JSONTextParser::parseJSON(const nlohmann::json& object, std::string* fault) {
    if (std::string why = faultOf(object); !why.empty()) {
        if (fault) *fault = why;
        return nullptr;
    }
    auto page = std::make_shared<TextPageVO>();
    page->text = object["text"].get<std::string>();
    for (const auto& entry : object["wordTiming"]) {
        auto block = std::make_shared<TextBlockVO>();
        block->text = entry["word"].get<std::string>();
        size_t at = 0, length = 0;
        if (findEventMarker(block->text, at, length)) {
            // Drops the two "@" signs: "fox@Run@#" has its marker at 3 with length 5, which gives
            // the name "Run" and leaves "fox#" for the step below.
            block->KeyframeWord = block->text.substr(at + 1, length - 2);
            block->text.erase(at, length);
            block->placeForEvent = true;
        }
        // Searched after the event marker is gone. A "#" cannot be part of a marker name, so
        // "@a#b@" sets no event and is shown as "@ab@".
        if (auto hash = block->text.find('#'); hash != std::string::npos) {
            block->placeForLineBreak = true;
            block->text.erase(hash, 1);
        }
        block->length = toInt(entry["length"]);
        block->startIndex = toInt(entry["start"]);
        const auto& time = entry["time"];
        block->textBlockStartTime = time.is_null() ? 0.0 : time.get<double>();
        page->textBlockList.push_back(std::move(block));
    }
    return page;
}

std::shared_ptr<TextPageVO> JSONTextParser::parseBytes(const std::string& bytes, std::string* fault) {
    static const std::string BOM = "\xEF\xBB\xBF";
    // Comparing from 0 also works for input shorter than the mark, which simply does not match.
    const bool marked = bytes.compare(0, BOM.size(), BOM) == 0;
    auto object = rt::JsonText::parse(marked ? bytes.substr(BOM.size()) : bytes);
    if (!object) {
        if (fault) *fault = "not JSON";
        return nullptr;
    }
    return parseJSON(*object, fault);
}
