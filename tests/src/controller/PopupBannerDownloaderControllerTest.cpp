#include <gtest/gtest.h>
#include <filesystem>
#include "controller/PopupBannerDownloaderController.h"
#include "PromotionFixture.h"
#include "runtime/io/FileSystem.h"

namespace {

class PopupBannerDownloaderControllerTest : public PromotionFixture {
protected:
    static PopupBannerDownloaderController& banners() { return PopupBannerDownloaderController::instance(); }
    void fetch() {
        banners().getPreloaderBanner();
        waitUntil([] { return !banners().busy(); }, "the start-up banner");
    }
    std::filesystem::file_time_type stampTime() const {
        return std::filesystem::last_write_time(storage / "preloadingbanner/time.txt");
    }
    std::string fixturePicture() const {
        return *rt::FileSystem::readText((service.fixtures() / "pictures/start-popup-full.png").string());
    }
    std::string cached() const { return rt::FileSystem::readText(banners().cacheFileImg()).value_or(""); }
};

TEST_F(PopupBannerDownloaderControllerTest, CachedAtOneLaunchForTheNextAndAnUnchangedStampDownloadsNothing) {
    EXPECT_FALSE(banners().getBannerLink()) << "first launch: nothing to show";
    fetch();
    EXPECT_EQ(banners().getBannerLink(), "market://details?id=com.quilvane.otterharbour");
    EXPECT_EQ(cached(), fixturePicture());
    EXPECT_EQ(rt::FileSystem::readText(banners().timeFile()), "20261224180000");
    EXPECT_EQ(service.requests()[0]["query"]["banner_id"], "start-popup-full");
    EXPECT_EQ(service.requests()[0]["query"]["app_id"], "Tandrel");

    relaunch();
    const auto written = stampTime();
    fetch();
    EXPECT_EQ(service.countPath("pictures/start-popup-full.png"), 1u) << "the same stamp fetches no picture";
    EXPECT_EQ(stampTime(), written);
}

TEST_F(PopupBannerDownloaderControllerTest, AFailedOrBadPictureKeepsThePreviousBanner) {
    fetch();
    const std::string picture = cached();
    std::string answer = service.read("banner/start-popup-full.xml");
    answer.replace(answer.find("20261224180000"), 14, "20270101000000");
    answer.replace(answer.find("otterharbour"), 12, "owllantern");
    service.write("banner/start-popup-full.xml", answer);
    for (const char* mode : {"fail", "truncate", "garbage", "refuse", "redirect:file:///etc/passwd"}) {
        SCOPED_TRACE(mode);
        service.setModes({{"pictures/", mode}});
        relaunch();
        fetch();
        EXPECT_EQ(cached(), picture);
        EXPECT_EQ(rt::FileSystem::readText(banners().timeFile()), "20261224180000");
        EXPECT_EQ(banners().getBannerLink(), "market://details?id=com.quilvane.otterharbour");
    }
    // An answer without success, or garbage, never removes the cached banner.
    service.setModes({{"banner/", "garbage"}});
    fetch();
    EXPECT_EQ(banners().getBannerLink(), "market://details?id=com.quilvane.otterharbour");
    // The newer banner, once its picture comes whole, is the next launch's.
    service.setModes({});
    fetch();
    EXPECT_EQ(banners().getBannerLink(), "market://details?id=com.quilvane.owllantern");
}

} // namespace
