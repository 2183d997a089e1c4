/*
 * Makes the storage folder, limits it to its owner and takes an exclusive flock() on a file in it,
 * returning an object that owns the locked descriptor. A failure returns null with the reason in
 * error, and closes the descriptor if it was already open. The write probe comes after the lock,
 * so two starts do not probe the folder at the same time.
 */
#include "runtime/io/StorageLock.h"
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace rt {

namespace fs = std::filesystem;

std::unique_ptr<StorageLock> StorageLock::acquire(const fs::path& folder, std::string& error, bool* heldByAnother) {
    if (heldByAnother) *heldByAnother = false;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "cannot make the storage folder " + folder.string() + ": " +
                (ec ? ec.message() : std::string("a file of that name is in the way"));
        return nullptr;
    }
    // The folder holds the user's own files (settings, device identifier, analytics lines).
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    const fs::path path = folder / FILE_NAME;
    // O_CLOEXEC matters to the lock: flock() belongs to the open file, so a started program that
    // inherited it would keep the folder locked after this process ended.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot write in the storage folder " + folder.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // Saved first, since close() may change errno.
        const int why = errno;
        ::close(fd);
        if (heldByAnother) *heldByAnother = why == EWOULDBLOCK;
        error = why == EWOULDBLOCK ? "the storage folder " + folder.string() +
                                         " is in use by another running Tandrel; close it or pass another --storage"
                                   : "cannot lock the storage folder " + folder.string() + ": " + std::strerror(why);
        return nullptr;
    }
    // The folder must take new files too (a read-only folder may still hold an old lock file).
    const fs::path probe = folder / ".write-probe";
    int test = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (test < 0) {
        const int why = errno;
        ::close(fd);
        error = "cannot write in the storage folder " + folder.string() + ": " + std::strerror(why);
        return nullptr;
    }
    ::close(test);
    ::unlink(probe.c_str());
    return std::unique_ptr<StorageLock>(new StorageLock(fd));
}

// Closing releases the lock. The file stays: were it unlinked, one process could hold the removed
// file while another locked a new one.
StorageLock::~StorageLock() { ::close(m_fd); }

} // namespace rt
