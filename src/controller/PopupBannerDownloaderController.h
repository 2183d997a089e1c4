#pragma once
#include <memory>
#include <optional>
#include <string>
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"
#include "vo/PreloadingBanner.h"

namespace rt {
class DownloadQueue;
}

// The full-screen banner shown over the cover once per launch, from the copy
// an earlier launch cached under "preloadingbanner/" (picture, stamp, link).
// getPreloaderBanner() asks the service for the current one and caches it
// for the next launch when its stamp is new and its picture arrived whole;
// otherwise the cache stays as it was.
class PopupBannerDownloaderController : public rt::Receiver {
public:
    static constexpr const char* BANNER_ID = "start-popup-full";
    static constexpr const char* QUEUE_NAME = "banners";

    static PopupBannerDownloaderController& instance() {
        return rt::SharedInstance<PopupBannerDownloaderController>::get();
    }
    ~PopupBannerDownloaderController() override;

    // The cached link, or nullopt when nothing is cached.
    std::optional<std::string> getBannerLink() const;
    void getPreloaderBanner();
    const PreloadingBanner& preloadingBanner() const { return m_banner; }
    // A fetch or a download under way.
    bool busy() const { return m_fetching || m_queue != nullptr; }

    std::string cacheFileImg() const;
    std::string timeFile() const;
    std::string linkFile() const;

private:
    friend class rt::SharedInstance<PopupBannerDownloaderController>;
    PopupBannerDownloaderController();
    void handler_onAnswer(const std::string& text);
    void handler_onDownloaded();

    PreloadingBanner m_banner;
    std::unique_ptr<rt::DownloadQueue> m_queue;
    bool m_fetching = false;
};
