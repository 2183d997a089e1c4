/*
 * Appends messages to one process-wide list under a mutex and echoes them to standard error.
 */
#include "runtime/core/Log.h"
#include <cstdio>
#include <cstdlib>

namespace rt {

namespace {
constexpr size_t MAX_LINES = 2000;
}

Log& Log::instance() {
    static Log log;
    return log;
}

Log::Log() : m_echo(std::getenv("TANDREL_LOG") != nullptr) {}

void Log::debug(const std::string& message) {
    std::lock_guard lock(m_mutex);
    if (m_lines.size() >= MAX_LINES) m_lines.erase(m_lines.begin(), m_lines.begin() + MAX_LINES / 2);
    m_lines.push_back(message);
    if (m_echo) std::fprintf(stderr, "[tandrel] %s\n", message.c_str());
}

void Log::warn(const std::string& message) {
    std::lock_guard lock(m_mutex);
    if (m_lines.size() >= MAX_LINES) m_lines.erase(m_lines.begin(), m_lines.begin() + MAX_LINES / 2);
    m_lines.push_back(message);
    std::fprintf(stderr, "tandrel: %s\n", message.c_str());
}

void Log::warnOnce(const std::string& key, const std::string& message) {
    {
        // This lock must end before warn(), which takes the same non-recursive mutex. insert()
        // yields false for a key already reported.
        std::lock_guard lock(m_mutex);
        if (!m_onceKeys.insert(key).second) return;
    }
    warn(message);
}

std::vector<std::string> Log::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool Log::contains(const std::string& fragment) const {
    std::lock_guard lock(m_mutex);
    for (const auto& l : m_lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
    // Forgetting the keys lets warnOnce() report the same faults again.
    m_onceKeys.clear();
}

} // namespace rt
