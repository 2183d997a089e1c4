#pragma once
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "collection/BannersCollectionItem.h"
#include "collection/BannersCollectionStorage.h"
#include "runtime/core/EventDispatcher.h"
#include "runtime/core/SharedInstance.h"

namespace rt {
class DownloadQueue;
}

// The maker's other apps for the more-apps popup: restored from the
// persistent store at creation, updated from the packaged default file and
// from the web service. An update caches the pictures of new and changed
// banners under moreapps/ in the storage folder and stores the collection
// only when every picture it needs is there, so a failed update leaves the
// stored collection as it was and the next launch tries again.
//
// Banners whose id could not be part of a file name are skipped, and a
// picture that is not a whole PNG of a screen's size at most counts as
// missing. A local picture address must lie in the install folder.
class BannersCollectionController : public rt::EventDispatcher {
public:
    static constexpr const char* QUEUE_NAME = "bannerQueue";
    static constexpr const char* FOLDER = "moreapps";
    // Sent when a stored collection replaced the one before.
    static constexpr const char* CHANGE = "change";

    static BannersCollectionController& instance() { return rt::SharedInstance<BannersCollectionController>::get(); }
    ~BannersCollectionController() override;

    bool isDefaultDataFiled() const { return m_storage.isRestored; }
    void fillDfaultData(const std::string& path);
    void downloadData();
    // The records of visibleList, in order (ids without a record are left out).
    std::vector<nlohmann::json> bannersArray() const;
    const BannersCollectionStorage& storage() const { return m_storage; }
    // Updates still waiting for their downloads.
    size_t pendingUpdates() const { return m_updates.size(); }

    // Runs the update for a collection document's text; false when the text
    // is not a collection document.
    bool update(const std::string& documentText);

    static std::string iconFile(const std::string& id);
    static std::string bannerFile(const std::string& id);

private:
    friend class rt::SharedInstance<BannersCollectionController>;
    BannersCollectionController();

    struct Update {
        std::vector<BannersCollectionItem> changed;
        std::vector<std::string> ids;
        std::unique_ptr<rt::DownloadQueue> queue;
    };
    bool localPass(Update& update, bool& needsDownloads) const;
    void startDownloads(std::unique_ptr<Update> update);
    void finishDownloads(Update* update);
    void store(const Update& update);

    BannersCollectionStorage m_storage;
    std::vector<std::unique_ptr<Update>> m_updates;
};
