/*
 * Turns a story page and one start time per unit into JSON holding the whole text and a list of
 * timed words. Markers for line ends and events go only into each entry's word, so start and
 * length keep counting the bytes of the plain text.
 */
#include "PageTextWriter.h"

#include <cstdio>
#include <stdexcept>

namespace content {

std::string PageTextWriter::escape(const std::string& s)
{
    std::string out;
    // Unsigned, so that bytes of 0x80 and up miss the control-character test and pass through
    // unchanged.
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::string PageTextWriter::toJson(const StoryPage& page, const std::vector<double>& times)
{
    const auto& units = page.units();
    if (times.size() != units.size()) {
        throw std::runtime_error("one time per unit expected");
    }
    std::string out = "{\n  \"text\": \"" + escape(page.text()) + "\",\n  \"wordTiming\": [\n";
    std::size_t offset = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const StoryUnit& u = units[i];
        std::string word;
        if (u.lineEnd) {
            word += "#";
        }
        std::string text = u.text;
        if (u.hasEvent) {
            // Behind an opening quotation mark, as the text reads.
            const std::string marker = "@" + u.eventName + "@";
            // A unit "No!" with its quotation marks, the event start and a line end comes out as
            // #"@start@No!".
            if (!text.empty() && text[0] == '"') {
                text.insert(1, marker);
            } else {
                text.insert(0, marker);
            }
        }
        word += text;
        char time[32];
        std::snprintf(time, sizeof time, "%.3f", times[i]);
        out += "    {\"word\": \"" + escape(word) + "\", \"time\": " + time + ", \"start\": " + std::to_string(offset) + ", \"length\": " + std::to_string(u.text.size()) + "}";
        out += i + 1 < units.size() ? ",\n" : "\n";
        // One more for the separator between units: The and wolf start at 0 and 4.
        offset += u.text.size() + 1;
    }
    out += "  ]\n}\n";
    return out;
}

} // namespace content
