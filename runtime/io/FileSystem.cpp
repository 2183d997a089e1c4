/*
 * Reads, replaces, appends to and moves files, with paths first resolved through AppFolders.
 * Whole-file writes and copies end in atomicWrite, which fills a locked temporary beside the
 * target and renames it into place; appendText instead writes straight into the file and cuts it
 * back on failure. The live temporaries and the swept folders are shared between threads under one
 * mutex, so that clearing out leftovers spares a file still being written. Errors travel as error
 * codes or errno and come out as a failed result, in most cases with a log line.
 */
#include "runtime/io/FileSystem.h"
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>
#include "runtime/core/Log.h"
#include "runtime/io/AppFolders.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

void logFailure(const char* what, const fs::path& path, const std::string& why) {
    Log::instance().warn(std::string("file ") + what + " failed: " + path.string() + ": " + why);
}

// Read into a container sized by the file's length up front, so a large
// file costs its own size once, not a doubling string and then a copy.
template <typename Container>
std::optional<Container> readAll(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    Container data;
    struct stat st {};
    // The size only serves the reservation. The loop reads until read returns 0, so a file that
    // grows meanwhile or reports size 0, as those in /proc do, is still read to its end.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            // What was read so far is dropped: callers get the whole file or nothing.
            return std::nullopt;
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    ::close(fd);
    return data;
}

constexpr std::string_view TEMPORARY_MARK = ".tmp-";
constexpr size_t TEMPORARY_RANDOM = 6; // mkstemp's XXXXXX

// A temporary is stale only when no process holds its writer's lock and it
// is older than this: the age covers the moment between making the file
// and taking its lock, in which another process could otherwise sweep it.
constexpr auto STALE_TEMPORARY_AGE = std::chrono::seconds(60);

// Files in the storage folder are the user's alone; others (screenshots,
// trees, caches) keep the usual mode.
mode_t fileModeFor(const fs::path& target) { return AppFolders::instance().isInStorage(target) ? 0600 : 0644; }

// The temporaries being written now and the folders already swept this run.
std::mutex g_temporariesMutex;
std::set<std::string> g_liveTemporaries;
std::set<std::string> g_sweptFolders;

bool isTemporaryName(const std::string& name) {
    // For ".save.json.tmp-Ab12Cd" the tail is 5 + 6 = 11 characters, so the mark is looked for at
    // 21 - 11 = 10. The length test also asks for at least one character between the leading dot
    // and the mark.
    const size_t tail = TEMPORARY_MARK.size() + TEMPORARY_RANDOM;
    return name.size() > tail + 1 && name[0] == '.' &&
           name.compare(name.size() - tail, TEMPORARY_MARK.size(), TEMPORARY_MARK) == 0;
}

// A writer holds an exclusive lock on its temporary until it is renamed or
// removed, so a free lock on an old temporary means its writer died.
bool isStaleTemporary(const fs::path& path) {
    std::error_code ec;
    const auto written = fs::last_write_time(path, ec);
    // A modification time in the future gives a negative age and so counts as fresh.
    if (ec || fs::file_time_type::clock::now() - written < STALE_TEMPORARY_AGE) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    // A flock belongs to the open file, not to the process, so this attempt also fails when the
    // writer is another thread of this process. LOCK_NB makes it fail at once instead of waiting
    // for the writer.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

// Removes what killed writes left in the folder, once a run, sparing what
// this or another process may still be writing; the caller holds
// g_temporariesMutex.
void sweepStaleTemporaries(const fs::path& folder) {
    // The folder is noted before it is listed, so one that cannot be listed is not tried again in
    // this run.
    if (!g_sweptFolders.insert(folder.string()).second) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Errors of a single entry get their own code; in ec they would end the loop and leave the
        // remaining entries unswept.
        std::error_code entryError;
        if (!isTemporaryName(it->path().filename().string()) || !it->is_regular_file(entryError)) continue;
        if (g_liveTemporaries.count(it->path().string()) || !isStaleTemporary(it->path())) continue;
        fs::remove(it->path(), entryError);
    }
}

bool makeParentFolder(const fs::path& target, const char* what) {
    if (!target.has_parent_path()) return true;
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (ec) logFailure(what, target, ec.message());
    return !ec;
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped. A result
    // of 0 counts as failure, as otherwise the loop could spin without progress.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

bool atomicWrite(const fs::path& target, const void* data, size_t size) {
    if (!makeParentFolder(target, "write")) return false;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += TEMPORARY_MARK;
    hidden += std::string(TEMPORARY_RANDOM, 'X');
    // The temporary lies in the target's own folder because rename cannot cross file systems.
    std::string pattern = (target.parent_path() / hidden).string();
    int fd;
    {
        // The lock is held from the sweep until the new temporary is registered, so a sweep by
        // another thread cannot meet a file that is not yet in the live set.
        std::lock_guard lock(g_temporariesMutex);
        sweepStaleTemporaries(folder);
        // mkostemp writes the chosen name over the X's, so from here on pattern is the real path
        // of the temporary.
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) {
            g_liveTemporaries.insert(pattern);
            ::flock(fd, LOCK_EX); // a fresh file: nobody else holds it
        }
    }
    if (fd < 0) {
        logFailure("write", target, std::strerror(errno));
        return false;
    }
    // Takes the path out of the live set on each return below, after the rename or the unlink. It
    // refers to pattern, which is declared earlier and therefore outlives it.
    struct Forget {
        const std::string& path;
        ~Forget() {
            std::lock_guard lock(g_temporariesMutex);
            g_liveTemporaries.erase(path);
        }
    } forget{pattern};
    bool ok = writeAll(fd, data, size);
    // The reason is copied at once, since the calls that follow may overwrite errno.
    std::string why = ok ? "" : std::strerror(errno);
    // The data must reach the disk before the rename; in the other order a power cut could leave
    // the new name on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    ::fchmod(fd, fileModeFor(target));
    // close runs even after a failed write, so the descriptor is not leaked, and its own error
    // counts only when nothing failed before: some file systems report a late write error here.
    if (::close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && ::rename(pattern.c_str(), target.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(pattern.c_str());
        logFailure("write", target, why);
        return false;
    }
    // The rename itself is made durable too, or a power cut could bring back the old file.
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

std::optional<std::string> FileSystem::readText(const std::string& path) {
    auto data = readAll<std::string>(AppFolders::instance().resolve(path));
    if (data && data->rfind("\xEF\xBB\xBF", 0) == 0) *data = data->substr(3);
    return data;
}

std::optional<FileSystem::Bytes> FileSystem::readBytes(const std::string& path) {
    return readAll<Bytes>(AppFolders::instance().resolve(path));
}

bool FileSystem::writeText(const std::string& path, std::string_view text) {
    return atomicWrite(AppFolders::instance().resolve(path), text.data(), text.size());
}

bool FileSystem::writeBytes(const std::string& path, const Bytes& bytes) {
    return atomicWrite(AppFolders::instance().resolve(path), bytes.data(), bytes.size());
}

bool FileSystem::appendText(const std::string& path, std::string_view text, std::uintmax_t rotateAt) {
    const fs::path target = AppFolders::instance().resolve(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (rotateAt > 0) {
        // A missing file sets ec and skips the rotation. With rotateAt 1000 a file of 999 bytes
        // still takes this text and may pass the limit; the next append then rotates it.
        const auto size = fs::file_size(target, ec);
        if (!ec && size >= rotateAt) {
            fs::path old = target;
            old += ".1";
            fs::rename(target, old, ec);
            if (ec) logFailure("rotate", target, ec.message());
        }
    }
    const mode_t mode = fileModeFor(target);
    // The umask can cut the mode given to open, and an existing file keeps the mode it has, so the
    // mode is compared below and set when it differs.
    int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, mode);
    struct stat before {};
    if (fd < 0 || ::fstat(fd, &before) != 0) {
        if (fd >= 0) ::close(fd);
        return false;
    }
    // A file made by an earlier version may still be readable by others.
    if ((before.st_mode & 0777) != mode) ::fchmod(fd, mode);
    const bool ok = writeAll(fd, text.data(), text.size());
    // If 30 of 50 bytes went into a file of 120, it is cut back to 120, so no partial line stays
    // behind.
    if (!ok && ::ftruncate(fd, before.st_size) != 0) logFailure("cut back", target, std::strerror(errno));
    ::close(fd);
    return ok;
}

std::string FileSystem::moveAside(const std::string& path, const std::string& suffix, int keep) {
    const fs::path from = AppFolders::instance().resolve(path);
    const fs::path folder = from.has_parent_path() ? from.parent_path() : fs::path(".");
    const std::string prefix = from.filename().string() + suffix;
    std::vector<long> numbers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // At most nine digits are accepted, so the number fits a long and stol cannot overflow;
        // longer names are not counted as copies.
        if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") == std::string::npos) numbers.push_back(std::stol(digits));
    }
    std::sort(numbers.begin(), numbers.end());
    const auto copyPath = [&](long n) { return folder / (prefix + std::to_string(n)); };
    // Counts on from the highest number and does not fill gaps: after 3 and 5 comes 6. This keeps
    // the highest number the newest.
    const fs::path to = copyPath(numbers.empty() ? 1 : numbers.back() + 1);
    fs::rename(from, to, ec);
    if (ec) {
        logFailure("move aside", from, ec.message());
        return {};
    }
    // The move comes first, so a failed one costs no older copy. numbers lacks the new copy, hence
    // the + 1: with 1, 2, 3 present and keep 3, the new one is 4, 3 + 1 > 3 removes copy 1, and 2
    // + 1 > 3 ends the loop. As keep is at least 1 here, i stays inside numbers.
    for (size_t i = 0; keep > 0 && numbers.size() - i + 1 > static_cast<size_t>(keep); ++i) {
        fs::remove_all(copyPath(numbers[i]), ec);
        if (ec) logFailure("delete", copyPath(numbers[i]), ec.message());
    }
    return to.string();
}

bool FileSystem::remove(const std::string& path) {
    fs::path p = AppFolders::instance().resolve(path);
    std::error_code ec;
    // Either removal sets ec afresh and does not treat a missing path as an error, so a file that
    // never existed gives true.
    if (fs::is_directory(p, ec)) {
        fs::remove_all(p, ec);
    } else {
        fs::remove(p, ec);
    }
    if (ec) logFailure("delete", p, ec.message());
    return !ec;
}

bool FileSystem::copy(const std::string& from, const std::string& to, bool overwrite) {
    fs::path source = AppFolders::instance().resolve(from);
    fs::path target = AppFolders::instance().resolve(to);
    std::error_code ec;
    if (fs::exists(target, ec)) {
        // equivalent compares the files themselves, so links and other spellings of the same path
        // are recognised. It comes before the overwrite test, so copying a file onto itself
        // succeeds even with overwrite false.
        if (fs::equivalent(source, target, ec)) return true;
        if (!overwrite) {
            logFailure("copy", target, "exists");
            return false;
        }
    }
    auto data = readAll<std::string>(source);
    if (!data) {
        logFailure("copy", source, "cannot read");
        return false;
    }
    // Only the contents are copied; the mode follows from where the target lies, not from the
    // source.
    return atomicWrite(target, data->data(), data->size());
}

bool FileSystem::exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(AppFolders::instance().resolve(path), ec);
}

bool FileSystem::makeFolders(const std::string& path) {
    fs::path p = AppFolders::instance().resolve(path);
    std::error_code ec;
    fs::create_directories(p, ec);
    // is_directory sets ec anew, so an empty ec inside the branch means the path exists but is
    // something other than a folder.
    if (ec || !fs::is_directory(p, ec)) {
        logFailure("make folders", p, ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

} // namespace rt
