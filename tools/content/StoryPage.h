#pragma once

#include <string>
#include <vector>

namespace content {

// One highlighted unit of a page: one to three words as printed, with the
// event marker that the page's script waits for, if any.
struct StoryUnit {
    std::string text;        // as printed, without markers
    bool hasEvent = false;
    std::string eventName;   // the marker's name, may be empty
    bool lineEnd = false;    // last unit of a display line (not set on the page's last unit)
    int sourceLine = 0;
};

// The story source of one page, read and checked.
//
// Source format: one display line per source line, units separated by " | ",
// an event marker "@name@" at the start of a unit (or right after its opening
// quotation mark). Lines starting with "%" are comments, blank lines are skipped.
// Line ends are the source's own line breaks, so "#" may not appear.
class StoryPage {
public:
    static constexpr int MIN_LINES = 3;
    static constexpr int MAX_LINES = 24;
    static constexpr int MAX_LINE_CHARS = 45;
    static constexpr int MAX_UNIT_WORDS = 3;

    // Throws StoryError naming the file and line of the first fault.
    static StoryPage parse(const std::string& source, const std::string& fileName);
    static StoryPage load(const std::string& path);

    // The event names that the page's script waits for, in order; throws
    // StoryError if the page's markers differ.
    void requireEvents(const std::vector<std::string>& expected) const;

    const std::vector<StoryUnit>& units() const { return m_units; }
    int lineCount() const { return m_lineCount; }
    const std::string& fileName() const { return m_fileName; }

    // The page as printed: all units joined by single spaces.
    std::string text() const;
    // Every display line as printed.
    std::vector<std::string> lines() const;
    std::vector<std::string> eventNames() const;

private:
    std::vector<StoryUnit> m_units;
    int m_lineCount = 0;
    int m_lastLine = 0;
    std::string m_fileName;
};

} // namespace content
