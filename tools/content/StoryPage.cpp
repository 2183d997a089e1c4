/*
 * Reads a page's source into one flat list of checked units and gives it back as text, display
 * lines or event names. parse() cuts each source line at its bars, passes the pieces through
 * readUnit() and appends them in order; afterwards the line structure survives only in the lineEnd
 * flags. The first fault throws, so no half-checked page is returned. requireEvents() is a
 * separate step, which the caller runs to hold the markers against a script's list.
 */
#include "StoryPage.h"

#include "StoryError.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace content {

namespace {

// The ranges are spelt out, so the locale has no say and accented letters are refused.
bool isMarkerNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ' ';
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r");
    // An all-blank string has no first character to cut from; substr() would throw on npos.
    if (b == std::string::npos) {
        return {};
    }
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Counts runs of non-blank characters, so "Oh, no!" is two words and a dash standing alone counts
// as one.
int wordCount(const std::string& s)
{
    std::istringstream in(s);
    std::string w;
    int n = 0;
    while (in >> w) {
        ++n;
    }
    return n;
}

// A unit that ends on an article or "his" lights up a word that leads nowhere
// ("the" | "brick house"): the word goes with its noun.
bool endsOnLeadingWord(const std::string& unit)
{
    // Without a space the whole unit is its own last word. Punctuation stays attached, so "the,"
    // does not match.
    const auto space = unit.find_last_of(' ');
    std::string last = space == std::string::npos ? unit : unit.substr(space + 1);
    for (auto& c : last) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return last == "the" || last == "a" || last == "an" || last == "his";
}

// Takes the unit's event marker out of `unit`; it may stand first or right after an
// opening quotation mark. Any other "@" is a fault.
StoryUnit readUnit(const std::string& raw, const std::string& file, int line)
{
    StoryUnit unit;
    unit.sourceLine = line;
    std::string s = raw;
    const std::size_t at = s.find('@');
    if (at != std::string::npos) {
        // Position 1 is accepted only behind a quotation mark: "@door@Come in" may be preceded by
        // one, and the mark then stays in the text.
        if (at != 0 && !(at == 1 && s[0] == '"')) {
            throw StoryError(file, line, "event marker must open the unit: \"" + raw + "\"");
        }
        const std::size_t close = s.find('@', at + 1);
        if (close == std::string::npos) {
            throw StoryError(file, line, "event marker is not closed: \"" + raw + "\"");
        }
        for (std::size_t i = at + 1; i < close; ++i) {
            if (!isMarkerNameChar(s[i])) {
                throw StoryError(file, line, "event marker name may hold letters, digits, '_' and spaces only: \"" + raw + "\"");
            }
        }
        unit.hasEvent = true;
        // For "@door@Come in", at is 0 and close is 5: the name is the 4 characters from 1, and
        // erasing 6 leaves "Come in". "@@" gives an empty name, which still counts as an event.
        unit.eventName = s.substr(at + 1, close - at - 1);
        s.erase(at, close - at + 1);
        if (s.find('@') != std::string::npos) {
            throw StoryError(file, line, "more than one event marker in a unit: \"" + raw + "\"");
        }
    }
    if (s.find('#') != std::string::npos) {
        throw StoryError(file, line, "'#' is not written in the source; a line break ends a display line");
    }
    unit.text = s;
    const int words = wordCount(s);
    if (words < 1) {
        throw StoryError(file, line, "empty unit");
    }
    if (words > StoryPage::MAX_UNIT_WORDS) {
        throw StoryError(file, line, "unit of " + std::to_string(words) + " words (at most " + std::to_string(StoryPage::MAX_UNIT_WORDS) + "): \"" + s + "\"");
    }
    // A space after the marker ends up here: "@door@ Come in" leaves " Come in". text() and
    // lines() put one space between units, so stray ones would show in print.
    if (s != trim(s) || s.find("  ") != std::string::npos) {
        throw StoryError(file, line, "stray spaces in unit \"" + s + "\"");
    }
    if (endsOnLeadingWord(s)) {
        throw StoryError(file, line, "unit ends on a word that belongs to the next: \"" + s + "\"");
    }
    return unit;
}

} // namespace

StoryPage StoryPage::parse(const std::string& source, const std::string& fileName)
{
    StoryPage page;
    page.m_fileName = fileName;
    std::istringstream in(source);
    std::string rawLine;
    int lineNo = 0;
    while (std::getline(in, rawLine)) {
        // Counted before comments and blank lines are skipped, so errors name the true source
        // line.
        ++lineNo;
        const std::string lineText = trim(rawLine);
        if (lineText.empty() || lineText[0] == '%') {
            continue;
        }
        std::vector<StoryUnit> lineUnits;
        std::size_t pos = 0;
        // Runs once more than there are bars: a line without bars is one unit, and a bar at the
        // end yields an empty piece, which readUnit() rejects.
        while (true) {
            const std::size_t bar = lineText.find('|', pos);
            const std::string piece = trim(lineText.substr(pos, bar == std::string::npos ? std::string::npos : bar - pos));
            lineUnits.push_back(readUnit(piece, fileName, lineNo));
            if (bar == std::string::npos) {
                break;
            }
            pos = bar + 1;
        }
        std::string printed;
        for (const auto& u : lineUnits) {
            printed += (printed.empty() ? "" : " ") + u.text;
        }
        // Measures what is printed, without bars and markers: "One day | he ran" counts 7 + 1 + 6
        // = 14.
        if (static_cast<int>(printed.size()) > MAX_LINE_CHARS) {
            throw StoryError(fileName, lineNo, "line of " + std::to_string(printed.size()) + " characters does not fit the cloud (at most " + std::to_string(MAX_LINE_CHARS) + "): \"" + printed + "\"");
        }
        // There is a unit to mark, since the loop above pushes at least one before it can end.
        lineUnits.back().lineEnd = true;
        for (auto& u : lineUnits) {
            page.m_units.push_back(std::move(u));
        }
        ++page.m_lineCount;
        page.m_lastLine = lineNo;
    }
    // Besides enforcing the limits, this guarantees that the list is not empty when back() is used
    // below.
    if (page.m_lineCount < MIN_LINES || page.m_lineCount > MAX_LINES) {
        throw StoryError(fileName, page.m_lastLine, "page has " + std::to_string(page.m_lineCount) + " lines (" + std::to_string(MIN_LINES) + " to " + std::to_string(MAX_LINES) + " wanted)");
    }
    // A mark on the last unit would open an empty display line after it.
    page.m_units.back().lineEnd = false;
    return page;
}

StoryPage StoryPage::load(const std::string& path)
{
    // Binary mode leaves any carriage returns in place; trim() takes them off in parse().
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw StoryError(path, 0, "cannot read the file");
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    return parse(buf.str(), path);
}

void StoryPage::requireEvents(const std::vector<std::string>& expected) const
{
    std::vector<const StoryUnit*> events;
    for (const auto& u : m_units) {
        if (u.hasEvent) {
            events.push_back(&u);
        }
    }
    // Names are compared before the counts, so a marker missing in the middle is reported where
    // the order first departs from the script. With "a", "c" against "a", "b", "c", the error is
    // at event 2.
    for (std::size_t i = 0; i < events.size() && i < expected.size(); ++i) {
        if (events[i]->eventName != expected[i]) {
            throw StoryError(m_fileName, events[i]->sourceLine, "event " + std::to_string(i + 1) + " is \"" + events[i]->eventName + "\" but the page's script wants \"" + expected[i] + "\"");
        }
    }
    if (events.size() != expected.size()) {
        // With too many markers the first surplus one is named; with too few there is none to
        // point at, so the page's last used line stands in.
        const int line = events.size() > expected.size() ? events[expected.size()]->sourceLine : m_lastLine;
        throw StoryError(m_fileName, line, "page has " + std::to_string(events.size()) + (events.size() == 1 ? " event marker" : " event markers") + " but its script waits for " + std::to_string(expected.size()));
    }
}

std::string StoryPage::text() const
{
    std::string s;
    for (const auto& u : m_units) {
        s += (s.empty() ? "" : " ") + u.text;
    }
    return s;
}

std::vector<std::string> StoryPage::lines() const
{
    // Starts with one open line, and each lineEnd opens the next. The last unit carries no mark,
    // so three lines have two marks and give 1 + 2 = 3 strings.
    std::vector<std::string> out(1);
    for (const auto& u : m_units) {
        out.back() += (out.back().empty() ? "" : " ") + u.text;
        if (u.lineEnd) {
            out.emplace_back();
        }
    }
    return out;
}

std::vector<std::string> StoryPage::eventNames() const
{
    std::vector<std::string> out;
    for (const auto& u : m_units) {
        if (u.hasEvent) {
            // Empty names are kept, so the result has one entry per marker, in page order.
            out.push_back(u.eventName);
        }
    }
    return out;
}

} // namespace content
