/*
 * Moves the banner collection between memory and the persistent store. The list of ids decides
 * whether stored data counts as present.
 */
#include "collection/BannersCollectionStorage.h"
#include "runtime/io/PersistentStore.h"

void BannersCollectionStorage::restore() {
    auto store = rt::PersistentStore::getLocal(STORE_NAME);
    const nlohmann::json& data = store->data();
    auto list = data.find(LIST_KEY);
    // Without a stored list nothing changes: the members keep their contents and isRestored keeps
    // its value.
    if (list == data.end() || !list->is_array()) return;
    allBanners.clear();
    visibleList.clear();
    auto banners = data.find(BANNERS_KEY);
    // If the records are missing while the list exists, allBanners stays empty, so an id in
    // visibleList may have no record.
    if (banners != data.end() && banners->is_object())
        for (const auto& [id, record] : banners->items()) allBanners[id] = record;
    for (const auto& id : *list)
        if (id.is_string()) visibleList.push_back(id.get<std::string>());
    isRestored = true;
}

bool BannersCollectionStorage::save() const {
    auto store = rt::PersistentStore::getLocal(STORE_NAME);
    nlohmann::json banners = nlohmann::json::object();
    for (const auto& [id, record] : allBanners) banners[id] = record;
    store->data()[BANNERS_KEY] = std::move(banners);
    // An empty list is still written as an array, so a later restore accepts it.
    store->data()[LIST_KEY] = visibleList;
    return store->flush();
}
