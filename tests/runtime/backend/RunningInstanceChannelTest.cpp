// A second launch on the same storage folder brings the running app's
// window forward: the call reaches the listening app on its loop.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include "runtime/backend/headless/HeadlessBackend.h"
#include "runtime/io/RunningInstanceChannel.h"
#include "support/ThreadWait.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// What a stranger might write to the socket: anything but the one line is ignored.
void sayToSocket(const fs::path& folder, const std::string& text) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / RunningInstanceChannel::FILE_NAME).string();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::send(fd, text.data(), text.size(), MSG_NOSIGNAL), static_cast<ssize_t>(text.size()));
    ::close(fd);
}

} // namespace

TEST(RunningInstanceChannelTest, ASecondLaunchRaisesTheRunningWindowAndNothingElseDoes) {
    char pattern[] = "/tmp/tandrel-instance-XXXXXX";
    const fs::path folder = ::mkdtemp(pattern);
    EXPECT_FALSE(RunningInstanceChannel::call(folder)) << "nobody runs there yet";
    HeadlessBackend backend(320, 200);
    {
        RunningInstanceChannel channel(folder, backend.loop(), [&backend] { backend.raiseWindow(); });
        ASSERT_TRUE(channel.listening());
        sayToSocket(folder, "quit\n");
        sayToSocket(folder, "rais");
        ASSERT_TRUE(RunningInstanceChannel::call(folder));
        // The listener posts once it has read the call; waits end when it has.
        ASSERT_TRUE(ThreadWait::until(backend.loop(), [&] { return backend.timesRaised() > 0; }, "the call to arrive"));
        EXPECT_EQ(backend.timesRaised(), 1) << "only the call raises";
    }
    EXPECT_FALSE(fs::exists(folder / RunningInstanceChannel::FILE_NAME)) << "the socket goes with the app";
    EXPECT_FALSE(RunningInstanceChannel::call(folder));
    fs::remove_all(folder);
}
