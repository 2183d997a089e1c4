#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace rt {

// One running app per storage folder: a second start on the same folder is
// refused, so two processes never rewrite the same settings and caches.
// The lock is an advisory lock on "instance.lock" in the folder, held for
// the life of this object; the system drops it when the process ends,
// however it ends, so a crash never leaves the folder locked. Taking it
// also proves that the folder exists (it is made) and can be written.
class StorageLock {
public:
    static constexpr const char* FILE_NAME = "instance.lock";

    // The lock, or null with a one-line reason in error; heldByAnother (when
    // given) tells whether a running app holds it.
    static std::unique_ptr<StorageLock> acquire(const std::filesystem::path& folder, std::string& error,
                                                bool* heldByAnother = nullptr);
    ~StorageLock();
    StorageLock(const StorageLock&) = delete;
    StorageLock& operator=(const StorageLock&) = delete;

private:
    explicit StorageLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace rt
