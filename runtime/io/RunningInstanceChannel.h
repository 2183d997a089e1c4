#pragma once
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

namespace rt {

class EventLoop;

// How a second launch on the same storage folder reaches the running app,
// so that launching it again from the desktop's menu brings its window
// forward instead of doing nothing. The running app listens on a Unix
// socket "instance.sock" in the storage folder (which is the user's alone,
// 0700); a caller writes one line "raise". The listening thread only
// accepts and posts to the loop; it is stopped and joined by the
// destructor. Sockets that cannot be made (a path too long for one) are
// said once and the app runs on without the channel.
class RunningInstanceChannel {
public:
    static constexpr const char* FILE_NAME = "instance.sock";

    // Listens; onCalled runs on the loop's thread each time a launch calls.
    RunningInstanceChannel(const std::filesystem::path& folder, EventLoop& loop, std::function<void()> onCalled);
    ~RunningInstanceChannel();
    RunningInstanceChannel(const RunningInstanceChannel&) = delete;
    RunningInstanceChannel& operator=(const RunningInstanceChannel&) = delete;

    bool listening() const { return m_fd >= 0; }

    // Tells the app running on the folder to raise its window; false when
    // none listens there.
    static bool call(const std::filesystem::path& folder);

private:
    void serve();

    std::filesystem::path m_path;
    EventLoop& m_loop;
    std::function<void()> m_onCalled;
    int m_fd = -1;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace rt
