/*
 * Works out where the app writes and where its packaged files lie, and turns the path texts of
 * callers into real paths. The single instance takes both folders from the environment and the
 * executable's place when it is first asked for; the setters and the command line may replace them
 * later. One mutex guards both folders and the other methods reach them through the locking
 * getters and setters, so no method calls another while holding the lock. A path resolved earlier
 * does not follow a later change, so applyCommandLine belongs before the first file access.
 */
#include "runtime/io/AppFolders.h"
#include <cstdlib>
#include <system_error>

#ifndef TANDREL_INSTALL_DIR
#define TANDREL_INSTALL_DIR "."
#endif

namespace rt {

namespace fs = std::filesystem;

namespace {

fs::path storageFromEnvironment() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, so the storage folder does not shift with the working
    // directory.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tandrel";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/tmp") / ".local" / "share" / "tandrel";
}

// An explicit setting first, then the program's own folder (a packaged
// build keeps assets/ beside the executable, an installed one in
// PREFIX/share/tandrel beside PREFIX/bin), then the build's source root.
fs::path defaultInstall() {
    if (const char* env = std::getenv("TANDREL_INSTALL_DIR"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // For /opt/x/bin/app this tries /opt/x/bin, /opt/x and /opt/x/share/tandrel, and the first
        // with an assets folder wins.
        for (const fs::path& dir : {exe.parent_path(), exe.parent_path().parent_path(),
                                    exe.parent_path().parent_path() / "share" / "tandrel"})
            if (fs::is_directory(dir / "assets", ec)) return dir;
    }
    return TANDREL_INSTALL_DIR;
}

} // namespace

AppFolders& AppFolders::instance() {
    static AppFolders folders;
    return folders;
}

fs::path AppFolders::defaultStorageFolder() { return storageFromEnvironment(); }

AppFolders::AppFolders() : m_storage(storageFromEnvironment()), m_install(defaultInstall()) {}

fs::path AppFolders::storageFolder() const {
    std::lock_guard lock(m_mutex);
    return m_storage;
}

void AppFolders::setStorageFolder(const fs::path& folder) {
    std::lock_guard lock(m_mutex);
    m_storage = fs::absolute(folder);
}

bool AppFolders::isInStorage(const fs::path& path) const {
    const fs::path storage = storageFolder().lexically_normal();
    const fs::path target = fs::absolute(path).lexically_normal();
    auto s = storage.begin(), t = target.begin();
    // Compares whole components, so /a/tandrel2 is not inside /a/tandrel. A trailing slash on the
    // storage path leaves an empty last component, which ends the loop instead of needing a match.
    for (; s != storage.end() && !s->empty(); ++s, ++t)
        if (t == target.end() || *s != *t) return false;
    return true;
}

fs::path AppFolders::installFolder() const {
    std::lock_guard lock(m_mutex);
    return m_install;
}

void AppFolders::setInstallFolder(const fs::path& folder) {
    std::lock_guard lock(m_mutex);
    m_install = fs::absolute(folder);
}

bool AppFolders::applyCommandLine(std::vector<std::string>& args) {
    const std::string option = STORAGE_OPTION;
    // Only the first occurrence is taken out and applied; a second one stays in args.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == option) {
            if (i + 1 >= args.size() || args[i + 1].empty()) return false;
            setStorageFolder(args[i + 1]);
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            return true;
        }
        if (args[i].rfind(option + "=", 0) == 0) {
            std::string value = args[i].substr(option.size() + 1);
            if (value.empty()) return false;
            setStorageFolder(value);
            args.erase(args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return true;
}

fs::path AppFolders::resolve(const std::string& path) const {
    const std::string prefix = APP_PREFIX;
    if (path.rfind(prefix, 0) == 0) return installFolder() / path.substr(prefix.size());
    fs::path p(path);
    if (p.is_absolute()) return p;
    return installFolder() / p;
}

} // namespace rt
