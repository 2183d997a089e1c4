/*
 * Brings a collection of banners, from a default file or the web service, into local storage as
 * records and pictures. Both sources end in update, which picks the new and edited banners;
 * localPass then copies packaged pictures, and web pictures go through a download queue. Each step
 * rewrites the picture address in the item to that of the local copy, and only when the pictures
 * are in place does store write the records and announce the change. An update that has to
 * download lives in m_updates until its queue is done.
 */
#include "controller/BannersCollectionController.h"
#include <algorithm>
#include "Config.h"
#include "component/book/Book.h"
#include "controller/WebServiceController.h"
#include "kar/utility/ServiceInput.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/DownloadQueue.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/UrlLoader.h"

namespace {

// Takes in "https" too, since it begins with the same letters; an address that does not is handled
// as a local file.
bool isRemote(const std::string& address) { return address.rfind("http", 0) == 0; }

bool samePath(const std::string& a, const std::string& b) {
    std::error_code ec;
    return std::filesystem::weakly_canonical(rt::AppFolders::instance().resolve(a), ec) ==
           std::filesystem::weakly_canonical(rt::AppFolders::instance().resolve(b), ec);
}

// A packaged picture copied to the cache; the address becomes the copy's.
bool copyLocal(std::string& address, const std::string& target) {
    // A picture that already is the target must not be copied onto itself; only its address is
    // set.
    if (samePath(address, target)) {
        address = target;
        return true;
    }
    if (!rt::PictureLibrary::isInInstallFolder(address)) {
        rt::Log::instance().warn("banner collection: a local picture outside the install folder, \"" + address +
                                 "\", is not copied");
        return false;
    }
    if (!rt::FileSystem::copy(address, target, true)) return false;
    address = target;
    return true;
}

// The address changes only after the file is written, so an address that is still remote marks a
// picture not yet in place.
bool writePicture(const rt::DownloadQueue& queue, const std::string& name, const std::string& target,
                  std::string& address) {
    const auto* bytes = queue.content(name);
    if (!bytes) return false;
    if (!ServiceInput::isAcceptablePicture(*bytes)) {
        rt::Log::instance().warn("banner collection: " + name + " is not a PNG the app can draw; not kept");
        return false;
    }
    if (!rt::FileSystem::writeBytes(target, rt::FileSystem::Bytes(bytes->begin(), bytes->end()))) return false;
    address = target;
    return true;
}

} // namespace

BannersCollectionController::BannersCollectionController() { m_storage.restore(); }

BannersCollectionController::~BannersCollectionController() = default;


// The id becomes part of a file name, which is why update admits only ids that pass
// ServiceInput::isSafeName.
std::string BannersCollectionController::iconFile(const std::string& id) {
    return Config::BANNER_IMAGE_FOLDER() + FOLDER + "/icon_" + id + ".png";
}

std::string BannersCollectionController::bannerFile(const std::string& id) {
    return Config::BANNER_IMAGE_FOLDER() + FOLDER + "/banner_" + id + ".png";
}

void BannersCollectionController::fillDfaultData(const std::string& path) {
    auto text = rt::FileSystem::readText(path);
    if (!text || !update(*text)) rt::Log::instance().warn("banner collection: the default file " + path + " is no collection");
}

void BannersCollectionController::downloadData() {
    WebServiceController::instance().getData(
        Config::WEB_SERVICE_URL() + "bannercollection/?schema=" + Config::instance().CURRENT_SHEMA(),
        [this](rt::UrlLoader& loader) {
            if (!update(loader.data())) rt::Log::instance().warn("banner collection: the service's answer is no collection");
        },
        [] {}, this);
}

// Keeps the order of visibleList; an id without a record is left out.
std::vector<nlohmann::json> BannersCollectionController::bannersArray() const {
    std::vector<nlohmann::json> records;
    for (const auto& id : m_storage.visibleList) {
        auto it = m_storage.allBanners.find(id);
        if (it != m_storage.allBanners.end()) records.push_back(it->second);
    }
    return records;
}

// The result says whether the text was a collection, not whether it was stored: a new banner
// without a picture still gives true, though localPass then refuses the whole update.
bool BannersCollectionController::update(const std::string& documentText) {
    auto items = BannersCollectionItem::fromDocument(documentText, Book::instance().isHD());
    if (!items) return false;
    auto update = std::make_unique<Update>();
    for (auto& item : *items) {
        if (!ServiceInput::isSafeName(item.id)) {
            rt::Log::instance().warn("banner collection: a banner whose id cannot name a file is skipped");
            continue;
        }
        auto stored = m_storage.allBanners.find(item.id);
        if (stored == m_storage.allBanners.end() || BannersCollectionItem::parse(stored->second).lastEdited != item.lastEdited)
            update->changed.push_back(item);
        // Unchanged banners are listed too, since store replaces the visible list as a whole. With
        // 1 and 2 stored, a document holding 2 unedited and a new 3 gives changed = 3 and ids = 2,
        // 3; banner 1 keeps its record but leaves the visible list.
        update->ids.push_back(item.id);
    }
    bool needsDownloads = false;
    if (!localPass(*update, needsDownloads)) return true;
    if (needsDownloads)
        startDownloads(std::move(update));
    else
        store(*update);
    return true;
}

bool BannersCollectionController::localPass(Update& update, bool& needsDownloads) const {
    for (auto& item : update.changed) {
        if (item.bigImage.empty() || item.icon.empty()) {
            rt::Log::instance().warn("banner collection: banner " + item.id + " lacks a picture; nothing is stored");
            return false;
        }
        // The pairs hold pointers to the addresses, so copyLocal changes the item itself.
        for (auto [address, target] : {std::pair{&item.icon, iconFile(item.id)}, std::pair{&item.bigImage, bannerFile(item.id)}}) {
            if (isRemote(*address) && !WebServiceController::isEnabled()) {
                // Nothing leaves the device without a service address, not even a picture.
                rt::Log::instance().warn("banner collection: banner " + item.id +
                                         "'s pictures are on the web and no web service is set; nothing is stored");
                return false;
            }
            if (isRemote(*address))
                needsDownloads = true;
            else if (!copyLocal(*address, target))
                return false;
        }
    }
    return true;
}

void BannersCollectionController::startDownloads(std::unique_ptr<Update> update) {
    update->queue = std::make_unique<rt::DownloadQueue>(QUEUE_NAME);
    for (const auto& item : update->changed) {
        if (isRemote(item.icon)) update->queue->append("icon_" + item.id, item.icon);
        if (isRemote(item.bigImage)) update->queue->append("banner_" + item.id, item.bigImage);
    }
    Update* raw = update.get();
    raw->queue->addEventListener(rt::DownloadQueue::COMPLETE, [this, raw](rt::Event&) { finishDownloads(raw); }, this);
    // Owned by m_updates before load is called, so the pointer held by the listener is valid
    // whenever the queue completes. The object stays where it is on the heap when the vector
    // grows.
    m_updates.push_back(std::move(update));
    raw->queue->load();
}

void BannersCollectionController::finishDownloads(Update* update) {
    bool whole = true;
    for (auto& item : update->changed) {
        // An address already made local by localPass is skipped. One failed picture keeps the
        // records of this whole update from being stored.
        if (isRemote(item.icon) && !writePicture(*update->queue, "icon_" + item.id, iconFile(item.id), item.icon)) {
            whole = false;
            break;
        }
        if (isRemote(item.bigImage) &&
            !writePicture(*update->queue, "banner_" + item.id, bannerFile(item.id), item.bigImage)) {
            whole = false;
            break;
        }
    }
    if (whole)
        store(*update);
    else
        rt::Log::instance().warn("banner collection: a picture did not download; nothing is stored");
    // The queue is inside its own dispatch: let it go on the next turn.
    rt::EventLoop::current().callLater(rt::Duration(0), [this, update] {
        // Found again by its address, because the list may have changed before this turn. Erasing
        // destroys the update together with its queue.
        auto it = std::find_if(m_updates.begin(), m_updates.end(), [update](const auto& u) { return u.get() == update; });
        if (it != m_updates.end()) m_updates.erase(it);
    }, this);
}

void BannersCollectionController::store(const Update& update) {
    if (update.changed.empty()) return;
    for (const auto& item : update.changed) m_storage.allBanners[item.id] = item.toRecord();
    m_storage.visibleList = update.ids;
    if (!m_storage.save()) rt::Log::instance().warn("banner collection: the collection could not be stored");
    // Sent even when saving failed, since the records in memory have already changed.
    rt::Event changed(CHANGE);
    dispatchEvent(changed);
}
