#include "runtime/io/FileSystem.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include "runtime/core/Log.h"
#include "runtime/io/AppFolders.h"

namespace rt {

namespace fs = std::filesystem;

namespace {

void logFailure(const char* what, const fs::path& path, const std::string& why) {
    Log::instance().warn(std::string("file ") + what + " failed: " + path.string() + ": " + why);
}

std::optional<std::string> readAll(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return data;
}

bool atomicWrite(const fs::path& target, const void* data, size_t size) {
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) {
            logFailure("write", target, ec.message());
            return false;
        }
    }
    std::string hidden = ".";
    hidden += target.filename().string();
    hidden += ".tmp-XXXXXX";
    std::string pattern = (target.parent_path() / hidden).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        logFailure("write", target, std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    std::string why = ok ? "" : std::strerror(errno);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    ::fchmod(fd, 0644);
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
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

std::optional<std::string> FileSystem::readText(const std::string& path) {
    auto data = readAll(AppFolders::instance().resolve(path));
    if (data && data->rfind("\xEF\xBB\xBF", 0) == 0) *data = data->substr(3);
    return data;
}

std::optional<FileSystem::Bytes> FileSystem::readBytes(const std::string& path) {
    auto data = readAll(AppFolders::instance().resolve(path));
    if (!data) return std::nullopt;
    return Bytes(data->begin(), data->end());
}

bool FileSystem::writeText(const std::string& path, std::string_view text) {
    return atomicWrite(AppFolders::instance().resolve(path), text.data(), text.size());
}

bool FileSystem::writeBytes(const std::string& path, const Bytes& bytes) {
    return atomicWrite(AppFolders::instance().resolve(path), bytes.data(), bytes.size());
}

bool FileSystem::remove(const std::string& path) {
    fs::path p = AppFolders::instance().resolve(path);
    std::error_code ec;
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
        if (fs::equivalent(source, target, ec)) return true;
        if (!overwrite) {
            logFailure("copy", target, "exists");
            return false;
        }
    }
    auto data = readAll(source);
    if (!data) {
        logFailure("copy", source, "cannot read");
        return false;
    }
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
    if (ec || !fs::is_directory(p, ec)) {
        logFailure("make folders", p, ec ? ec.message() : "not a folder");
        return false;
    }
    return true;
}

} // namespace rt
