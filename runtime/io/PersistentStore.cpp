/*
 * Shares JSON stores within the process and keeps each in memory between explicit writes. The
 * registry holds weak pointers, so callers get the same object while someone still owns it; after
 * that the next getLocal() loads the file afresh and unflushed changes are gone. An empty m_file
 * marks a store without a file, which flush() refuses to write.
 */
#include "runtime/io/PersistentStore.h"
#include <map>
#include <mutex>
#include <system_error>
#include "runtime/core/Log.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/FileSystem.h"

namespace rt {

namespace fs = std::filesystem;

namespace {
constexpr size_t MAX_NAME = 100;

// Guards the registry only. A store's own data has no lock.
std::mutex g_mutex;
std::map<std::string, std::weak_ptr<PersistentStore>>& registry() {
    static std::map<std::string, std::weak_ptr<PersistentStore>> stores;
    return stores;
}
} // namespace

bool PersistentStore::isValidName(const std::string& name) {
    // Refusing a leading dot also rules out the names "." and "..".
    if (name.empty() || name.size() > MAX_NAME || name[0] == '.') return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::shared_ptr<PersistentStore> PersistentStore::getLocal(const std::string& name) {
    // The folder is part of the key, so after the storage folder changes, the same name gives a
    // different store.
    const std::string key = (AppFolders::instance().storageFolder() / FOLDER / name).string();
    // Held while the store is built and loaded, so two threads asking for one name cannot both
    // load it.
    std::lock_guard lock(g_mutex);
    auto& slot = registry()[key];
    if (auto existing = slot.lock()) return existing;
    auto store = std::make_shared<PersistentStore>(name);
    slot = store;
    return store;
}

void PersistentStore::forgetAll() {
    std::lock_guard lock(g_mutex);
    // Stores still owned elsewhere live on, but a later getLocal() of the same name creates a
    // separate object for the same file.
    registry().clear();
}

PersistentStore::PersistentStore(std::string name) : m_name(std::move(name)) {
    if (!isValidName(m_name)) {
        Log::instance().warn("persistent store: refused name \"" + m_name + "\"; kept in memory only");
        return;
    }
    m_file = AppFolders::instance().storageFolder() / FOLDER / (m_name + ".json");
    load();
}

void PersistentStore::load() {
    std::error_code ec;
    if (!fs::exists(m_file, ec)) return;
    auto text = FileSystem::readText(m_file.string());
    if (text) {
        auto parsed = nlohmann::json::parse(*text, nullptr, false);
        // Valid JSON of another kind, such as a list, counts as damaged too, because a store's top
        // level is taken to be a map.
        if (!parsed.is_discarded() && parsed.is_object()) {
            m_data = std::move(parsed);
            return;
        }
    }
    // Keep the damaged file for inspection under the next free number.
    const std::string aside = FileSystem::moveAside(m_file.string(), ".damaged-");
    Log::instance().warn("persistent store " + m_name + " is damaged; " +
                          (aside.empty() ? "it cannot be moved aside" : "moved to " + aside));
}

bool PersistentStore::flush() {
    if (m_file.empty()) return false;
    // Invalid UTF-8 in a text is replaced rather than failing the whole store.
    const std::string text = m_data.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    return FileSystem::writeText(m_file.string(), text);
}

void PersistentStore::clear() {
    m_data = nlohmann::json::object();
    if (!m_file.empty()) FileSystem::remove(m_file.string());
}

} // namespace rt
