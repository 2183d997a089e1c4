#pragma once
#include <sys/resource.h>
#include <csignal>

// While alive, no file may grow beyond maxBytes: writes fail with EFBIG, the
// way a full disk makes them fail (tests run as root, so permissions cannot
// stop a write).
class DiskFull {
public:
    explicit DiskFull(rlim_t maxBytes) : m_previousHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = maxBytes;
        m_limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~DiskFull() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

    // False when the limit could not be set: the test would prove nothing.
    bool limited() const { return m_limited; }

private:
    void (*m_previousHandler)(int);
    rlimit m_saved{};
    bool m_limited = false;
};
