/*
 * Checks an address's scheme, then starts the opener program with fork and exec and keeps its
 * process id until it has ended. open() waits only to learn whether the exec worked, not for the
 * opener to finish. The children are collected by reap(), which runs at the next open() and from a
 * timer that watch() sets again while some remain. A child that ends in failure is logged with its
 * address by ended().
 */
#include "runtime/io/UrlOpener.h"
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"

namespace rt {

namespace {

std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

} // namespace

UrlOpener& UrlOpener::instance() {
    static UrlOpener opener;
    return opener;
}

UrlOpener::UrlOpener() {
    const char* env = std::getenv("TANDREL_URL_OPENER");
    m_opener = env && *env ? env : DEFAULT_OPENER;
}

bool UrlOpener::isWebOrStoreAddress(const std::string& url) {
    const std::string scheme = schemeOf(url);
    static const char* const webAndStores[] = {"http", "https", "market", "itms-apps", "amzn", "samsungapps"};
    const bool known = std::any_of(std::begin(webAndStores), std::end(webAndStores), [&](const char* s) { return scheme == s; });
    return known && url.compare(scheme.size(), 3, "://") == 0 && url.size() > scheme.size() + 3;
}

bool UrlOpener::isAllowed(const std::string& url) {
    const std::string scheme = schemeOf(url);
    // More than three characters are needed, so a bare "qv-:" is refused. No "://" is asked for
    // here: "qv-app:x" is allowed.
    return isWebOrStoreAddress(url) || (scheme.size() > 3 && scheme.rfind("qv-", 0) == 0);
}

bool UrlOpener::open(const std::string& url) {
    reap();
    if (!isAllowed(url)) {
        Log::instance().warn("refused to open \"" + url + "\": scheme not allowed");
        return false;
    }
    // Everything the child needs is made before fork: after it only exec is safe.
    std::string program = m_opener;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    // Tells a failed exec from a good one: success closes the child's end, so the read gives 0
    // bytes, and failure sends errno through it. The parent must close its own write end before
    // reading, or the end would never come.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(report[0]);
        ::close(report[1]);
        Log::instance().warn(std::string("cannot start the URL opener: ") + std::strerror(errno));
        return false;
    }
    if (pid == 0) {
        // The browser it may start must not inherit our sockets and files.
        ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
        ::execvp(argv[0], argv);
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    ssize_t n;
    do {
        n = ::read(report[0], &error, sizeof error); // closed by a successful exec
    } while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (n > 0) {
        // This child is not yet in m_children, so it is collected here or it would stay a zombie.
        // It exits right after its report, so the wait is short.
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        Log::instance().warn("cannot start the URL opener " + m_opener + ": " + std::strerror(error));
        return false;
    }
    m_children.push_back({pid, url});
    watch();
    return true;
}

// The opener's exit status says whether the address found a handler.
void UrlOpener::ended(const Child& child, int status) const {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    const std::string how = WIFEXITED(status) ? "ended with status " + std::to_string(WEXITSTATUS(status))
                                              : "was stopped by signal " + std::to_string(WTERMSIG(status));
    Log::instance().warn("the address \"" + child.url + "\" could not be opened: " + m_opener + " " + how);
}

bool UrlOpener::reap() {
    std::erase_if(m_children, [this](const Child& child) {
        int status = 0;
        const pid_t done = ::waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) ended(child, status);
        // 0 means still running and keeps the entry; an error drops it without a report, since
        // there is no status to tell.
        return done != 0;
    });
    return !m_children.empty();
}

void UrlOpener::watch() {
    // Allows one pending look at a time. The token expires with its loop, so a look lost that way
    // does not stop a later open() from watching on a new loop.
    if (!m_watchingOn.expired() || !EventLoop::hasCurrent()) return;
    EventLoop& loop = EventLoop::current();
    m_watchingOn = loop.lifeToken();
    loop.callLater(ms(CHECK_EVERY_MS), [this] {
        // Must come before watch(), which would otherwise take the look now running for a pending
        // one and set no other.
        m_watchingOn.reset();
        if (reap()) watch();
    });
}

void UrlOpener::waitForOpeners() {
    for (const Child& child : m_children) {
        int status = 0;
        pid_t done;
        while ((done = ::waitpid(child.pid, &status, 0)) < 0 && errno == EINTR) {
        }
        if (done == child.pid) ended(child, status);
    }
    m_children.clear();
}

} // namespace rt
