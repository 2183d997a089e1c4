#pragma once

#include <stdexcept>
#include <string>

namespace content {

// A fault in a story source, reported as "file:line: reason" so the build
// log points straight at the sentence to fix.
class StoryError : public std::runtime_error {
public:
    StoryError(const std::string& file, int line, const std::string& reason)
        : std::runtime_error(file + ":" + std::to_string(line) + ": " + reason), m_file(file), m_line(line), m_reason(reason) {}

    const std::string& file() const { return m_file; }
    int line() const { return m_line; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_file;
    int m_line;
    std::string m_reason;
};

} // namespace content
