#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <nlohmann/json.hpp>

namespace rt {

// The app's own key-value store: named stores whose data() is a map of
// records (maps, lists, texts, numbers, Booleans). Each store is one JSON
// file in the storage folder's "persistent" folder, rewritten atomically by
// flush(). A file that cannot be read as a store is moved aside under
// "<name>.json.damaged-<n>" (kept for inspection, never deleted) and the
// store starts empty. Names are letters, digits, '_', '-' and '.', so a name
// can never reach outside the folder.
class PersistentStore {
public:
    static constexpr const char* FOLDER = "persistent";

    // The store of that name; loaded from disk the first time it is asked for.
    static std::shared_ptr<PersistentStore> getLocal(const std::string& name);
    static bool isValidName(const std::string& name);
    // Forgets the loaded stores, so the next getLocal reads the disk again (a restart).
    static void forgetAll();

    const std::string& name() const { return m_name; }
    nlohmann::json& data() { return m_data; }
    const nlohmann::json& data() const { return m_data; }
    // Writes the data; false (and the previous file intact) on failure.
    bool flush();
    // Empties the store and deletes its file.
    void clear();
    std::filesystem::path file() const { return m_file; }

    explicit PersistentStore(std::string name);

private:
    void load();

    std::string m_name;
    std::filesystem::path m_file;
    nlohmann::json m_data = nlohmann::json::object();
};

} // namespace rt
