#pragma once
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace rt {

// The log, kept in memory (tests read it). Warnings (something failed: what
// and where, one line) always go to standard error; debug detail only when
// TANDREL_LOG is set. warnOnce() reports a recurring fault a single time.
class Log {
public:
    static Log& instance();

    void debug(const std::string& message);
    void warn(const std::string& message);
    void warnOnce(const std::string& key, const std::string& message);
    std::vector<std::string> lines() const;
    bool contains(const std::string& fragment) const;
    void clear();

private:
    Log();
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::set<std::string> m_onceKeys;
    bool m_echo;
};

} // namespace rt
