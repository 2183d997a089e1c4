/*
 * Asks the web service for one banner, compares its stamp with the cached one and, if they differ,
 * downloads the picture and caches it with its stamp and link. Control runs from
 * getPreloaderBanner() through handler_onAnswer() to handler_onDownloaded(), and m_banner carries
 * the answer's values across the download. m_fetching marks the request and m_queue the download;
 * busy() reads both, so a second run cannot start in between.
 */
#include "controller/PopupBannerDownloaderController.h"
#include <pugixml.hpp>
#include "Config.h"
#include "controller/WebServiceController.h"
#include "kar/utility/ServiceInput.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"
#include "runtime/io/DownloadQueue.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/io/XmlText.h"

namespace {
constexpr const char* ITEM_NAME = "banner";
} // namespace

PopupBannerDownloaderController::PopupBannerDownloaderController() = default;
// Defined here because destroying the unique_ptr needs the complete DownloadQueue, which the
// header only declares.
PopupBannerDownloaderController::~PopupBannerDownloaderController() = default;

std::string PopupBannerDownloaderController::cacheFileImg() const {
    return Config::BANNER_IMAGE_FOLDER() + "preloadingbanner/cacheimg.png";
}
std::string PopupBannerDownloaderController::timeFile() const {
    return Config::BANNER_IMAGE_FOLDER() + "preloadingbanner/time.txt";
}
std::string PopupBannerDownloaderController::linkFile() const {
    return Config::BANNER_IMAGE_FOLDER() + "preloadingbanner/link.txt";
}

std::optional<std::string> PopupBannerDownloaderController::getBannerLink() const {
    if (!rt::FileSystem::exists(linkFile())) return std::nullopt;
    return rt::FileSystem::readText(linkFile());
}

void PopupBannerDownloaderController::getPreloaderBanner() {
    if (busy()) return;
    m_fetching = true;
    WebServiceController::instance().getData(
        Config::WEB_SERVICE_URL() + "banner/?app_id=" + Config::instance().APPLICATION_NAME() +
            "&market=" + Config::TARGET_MARKET + "&banner_id=" + BANNER_ID,
        [this](rt::UrlLoader& loader) {
            // From here busy() depends on m_queue alone, which the handler sets if a download
            // follows.
            m_fetching = false;
            handler_onAnswer(loader.data());
        },
        [this] { m_fetching = false; }, this);
}

void PopupBannerDownloaderController::handler_onAnswer(const std::string& text) {
    auto doc = rt::XmlText::parse(text);
    pugi::xml_node root = doc ? doc->child("root") : pugi::xml_node();
    // Text that does not parse leaves a null node, whose attribute reads as empty, so it is turned
    // away here too.
    if (std::string(root.attribute("success").value()) != "true") return;
    pugi::xml_node banner = root.child("banner");
    m_banner.banner = rt::XmlText::trimmedText(banner.child("icon"));
    m_banner.bannerLink = rt::XmlText::trimmedText(banner.child("link"));
    m_banner.timeCreate = banner.attribute("last_edited").value();
    auto cachedStamp = rt::FileSystem::exists(timeFile()) ? rt::FileSystem::readText(timeFile()) : std::nullopt;
    // The stamps are compared as text for equality, not by date: any difference, even an earlier
    // stamp, starts a download. m_banner already holds the new answer either way.
    if (cachedStamp && *cachedStamp == m_banner.timeCreate) return;
    m_queue = std::make_unique<rt::DownloadQueue>(QUEUE_NAME);
    m_queue->append(ITEM_NAME, m_banner.banner);
    // Subscribed before load(), so the completion cannot be missed.
    m_queue->addEventListener(rt::DownloadQueue::COMPLETE, [this](rt::Event&) { handler_onDownloaded(); }, this);
    m_queue->load();
}

void PopupBannerDownloaderController::handler_onDownloaded() {
    const auto* bytes = m_queue->content(ITEM_NAME);
    // Missing content is passed over silently and leaves the cache alone; only a picture that came
    // and was refused is logged.
    if (!bytes || !ServiceInput::isAcceptablePicture(*bytes)) {
        if (bytes) rt::Log::instance().warn("start-up banner: the picture is not a PNG the app can draw; not kept");
    } else {
        // The picture goes before the stamp: if it cannot be written, the old stamp remains and a
        // later fetch tries again.
        const bool written = rt::FileSystem::writeBytes(cacheFileImg(), rt::FileSystem::Bytes(bytes->begin(), bytes->end())) &&
                             rt::FileSystem::writeText(timeFile(), m_banner.timeCreate) &&
                             rt::FileSystem::writeText(linkFile(), m_banner.bannerLink);
        if (!written) rt::Log::instance().warn("start-up banner: the banner could not be cached");
    }
    // Inside the queue's own dispatch: let it go on the next turn.
    rt::EventLoop::current().callLater(rt::Duration(0), [this] { m_queue.reset(); }, this);
}
