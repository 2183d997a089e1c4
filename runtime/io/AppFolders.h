#pragma once
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace rt {

// The two folders the app knows: the storage folder it may write
// ($XDG_DATA_HOME/tandrel, else ~/.local/share/tandrel; moved by
// "--storage DIR") and the install folder where the packaged assets/ tree
// lies. Paths beginning "app:/" and plain relative paths are taken from the
// install folder; absolute paths stand as they are.
class AppFolders {
public:
    static constexpr const char* APP_PREFIX = "app:/";
    static constexpr const char* STORAGE_OPTION = "--storage";

    static AppFolders& instance();

    std::filesystem::path storageFolder() const;
    void setStorageFolder(const std::filesystem::path& folder);
    std::filesystem::path installFolder() const;
    void setInstallFolder(const std::filesystem::path& folder);

    // Takes "--storage DIR" or "--storage=DIR" out of args and applies it.
    // Returns false when the option lacks its folder.
    bool applyCommandLine(std::vector<std::string>& args);

    std::filesystem::path resolve(const std::string& path) const;
    // True for the storage folder itself and what lies below it: those files
    // are the user's own (settings, device identifier, analytics lines).
    bool isInStorage(const std::filesystem::path& path) const;

    // The storage folder the environment asks for (XDG_DATA_HOME, HOME).
    static std::filesystem::path defaultStorageFolder();

private:
    AppFolders();
    mutable std::mutex m_mutex;
    std::filesystem::path m_storage;
    std::filesystem::path m_install;
};

} // namespace rt
