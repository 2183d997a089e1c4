#pragma once
#include <map>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

// The stored banner collection: every banner record ever cached, by id, and
// the ids to show, in order. Kept in the persistent store
// "BannersCollectionStorage" under "Banners" and "list".
class BannersCollectionStorage {
public:
    static constexpr const char* STORE_NAME = "BannersCollectionStorage";
    static constexpr const char* BANNERS_KEY = "Banners";
    static constexpr const char* LIST_KEY = "list";

    std::map<std::string, nlohmann::json> allBanners;
    std::vector<std::string> visibleList;
    bool isRestored = false;

    // Takes over what the store holds, when it holds a list.
    void restore();
    // Writes both keys; false when the store could not be written.
    bool save() const;
};
