/*
 * Listens on a Unix stream socket in the storage folder and, from a second process, connects to it
 * and sends one fixed line. The constructor binds the socket and starts a thread running serve(),
 * which checks each caller's bytes and posts the callback to the event loop. m_fd doubles as the
 * state: -1 means no channel and no thread.
 */
#include "runtime/io/RunningInstanceChannel.h"
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <string>
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"

namespace rt {

namespace {

constexpr char MESSAGE[] = "raise\n";

// Fails when the path and its terminating zero do not fit in sun_path: with Linux's 108 bytes, 107
// characters pass and 108 do not.
bool addressOf(const std::filesystem::path& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

} // namespace

RunningInstanceChannel::RunningInstanceChannel(const std::filesystem::path& folder, EventLoop& loop,
                                               std::function<void()> onCalled)
    : m_path(folder / FILE_NAME), m_loop(loop), m_onCalled(std::move(onCalled)) {
    sockaddr_un address;
    if (!addressOf(m_path, address)) {
        Log::instance().warnOnce("instance-channel", "a second launch cannot reach this one: the storage folder's path is too long for a socket");
        return;
    }
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The folder is locked by this process: a socket file left there is a dead run's.
    ::unlink(m_path.c_str());
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_fd, 4) != 0) {
        Log::instance().warnOnce("instance-channel", "a second launch cannot reach this one: " + m_path.string() + ": " +
                                                         std::strerror(errno));
        if (m_fd >= 0) ::close(m_fd);
        // Keeps listening() false and lets the destructor return before it joins a thread that was
        // never started.
        m_fd = -1;
        return;
    }
    m_thread = std::thread([this] { serve(); });
}

RunningInstanceChannel::~RunningInstanceChannel() {
    if (m_fd < 0) return;
    m_stopping = true;
    ::shutdown(m_fd, SHUT_RDWR); // wakes the accept
    // Joined before the close, or the descriptor's number could be reused while serve() still
    // passes it to accept4().
    m_thread.join();
    ::close(m_fd);
    ::unlink(m_path.c_str());
}

void RunningInstanceChannel::serve() {
    while (!m_stopping) {
        const int peer = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
        if (peer < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return; // shut down
        }
        // A caller that says nothing is not waited for long.
        timeval wait{1, 0};
        ::setsockopt(peer, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char buffer[sizeof MESSAGE] = {};
        // Six characters are expected, and MSG_WAITALL gathers them if they come in pieces; a
        // shorter message ends at the caller's close or the time limit.
        const ssize_t n = ::recv(peer, buffer, sizeof buffer - 1, MSG_WAITALL);
        ::close(peer);
        // The posted task carries its own copy of the callback, so it needs nothing of this object
        // when it runs.
        if (n == static_cast<ssize_t>(sizeof MESSAGE - 1) && std::memcmp(buffer, MESSAGE, sizeof MESSAGE - 1) == 0)
            m_loop.post([called = m_onCalled] { called(); });
    }
}

bool RunningInstanceChannel::call(const std::filesystem::path& folder) {
    sockaddr_un address;
    if (!addressOf(folder / FILE_NAME, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // MSG_NOSIGNAL turns a vanished listener into a failed send instead of a SIGPIPE that could
    // end this process.
    ok = ok && ::send(fd, MESSAGE, sizeof MESSAGE - 1, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof MESSAGE - 1);
    ::close(fd);
    return ok;
}

} // namespace rt
