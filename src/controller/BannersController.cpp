/*
 * Builds the store links of each market from the deployment settings, and fills a banner from the
 * web service's reply. Two tables, one of app schemes and one of web pages, are keyed by the same
 * market codes, and the rate-and-review link chooses between them by asking the device about the
 * scheme. A banner request ends either in the picture and link the service sent or in the market's
 * fallback link.
 */
#include "controller/BannersController.h"
#include "Config.h"
#include "DeploymentSettings.h"
#include "controller/AndroidExtensionController.h"
#include "controller/WebServiceController.h"
#include "controls/Banner.h"
#include "enum/MarketsEnum.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/io/XmlText.h"

std::string BannersController::getRateAndReviewTarget() {
    const std::string target = rateAndReviewTargetFor(Config::TARGET_MARKET);
    const auto colon = target.find(':');
    if (colon == std::string::npos) return target;
    const std::string scheme = target.substr(0, colon);
    if (scheme == "http" || scheme == "https" || AndroidExtensionController::instance().isSchemaPresent(scheme))
        return target;
    // An app address that nothing on the device takes is still returned when there is no web page,
    // so the result is empty only where the market's own target was.
    const std::string web = storeWebAddressFor(Config::TARGET_MARKET);
    return web.empty() ? target : web;
}

std::string BannersController::storeWebAddressFor(const std::string& market) {
    const auto& settings = DeploymentSettings::instance();
    // This is tested before the market, so a set page address wins for every market, even one the
    // table below lacks.
    if (std::string set = settings.get(DeploymentSettings::STORE_PAGE_URL); !set.empty()) return set;
    const std::string packageId = settings.get(DeploymentSettings::STORE_PACKAGE_ID);
    if (market == MarketsEnum::AMAZON) return "https://www.amazon.com/gp/mas/dl/android?p=" + packageId;
    if (market == MarketsEnum::APPLE) return "https://apps.apple.com/app/id" + settings.get(DeploymentSettings::STORE_APP_ID);
    if (market == MarketsEnum::GOOGLE) return "https://play.google.com/store/apps/details?id=" + packageId;
    if (market == MarketsEnum::NOOK) return settings.get(DeploymentSettings::NOOK_STORE_URL);
    if (market == MarketsEnum::SAMSUNG) return "https://galaxystore.samsung.com/detail/" + packageId;
    return "";
}

std::string BannersController::rateAndReviewTargetFor(const std::string& market) {
    const auto& settings = DeploymentSettings::instance();
    const std::string packageId = settings.get(DeploymentSettings::STORE_PACKAGE_ID);
    if (market == MarketsEnum::AMAZON) return "amzn://apps/android?p=" + packageId;
    if (market == MarketsEnum::APPLE)
        return "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=" +
               settings.get(DeploymentSettings::STORE_APP_ID) + "&mt=8";
    if (market == MarketsEnum::GOOGLE) return "market://details?id=" + packageId + "&reviewId=0";
    if (market == MarketsEnum::NOOK) return settings.get(DeploymentSettings::NOOK_STORE_URL);
    if (market == MarketsEnum::SAMSUNG) return "samsungapps://ProductDetail/" + packageId;
    return "";
}

std::string BannersController::bannerFallbackTargetFor(const std::string& market) {
    if (market == MarketsEnum::APPLE) return DeploymentSettings::instance().get(DeploymentSettings::DEFAULT_BANNER_LINK);
    return "";
}

// The version is joined to the name by an underscore: name "App" and version "1.2" give
// app_id=App_1.2, and an empty version leaves just the name.
std::string BannersController::bannerRequest(const std::string& bannerId) {
    std::string appId = Config::instance().APPLICATION_NAME();
    if (!std::string(Config::APPLICATION_VERSION).empty()) appId += std::string("_") + Config::APPLICATION_VERSION;
    return Config::WEB_SERVICE_URL() + "banner/?app_id=" + appId + "&market=" + Config::TARGET_MARKET +
           "&banner_id=" + bannerId;
}

void BannersController::getBanner(Banner& target) {
    Banner* banner = &target;
    // Only the link is set here; the banner's picture is left alone.
    auto fallback = [banner] { banner->setBannerTarget(bannerFallbackTargetFor(Config::TARGET_MARKET)); };
    // The callbacks hold a plain pointer to the banner, so it has to be alive whenever one of them
    // runs.
    WebServiceController::instance().getData(
        bannerRequest(target.bannerId()),
        [banner, fallback](rt::UrlLoader& loader) {
            auto doc = rt::XmlText::parse(loader.data());
            // A reply that does not parse gives a null node, whose attributes read as empty text.
            // Bad XML, a missing root and a refusal therefore all fail the one test below.
            pugi::xml_node root = doc ? doc->child("root") : pugi::xml_node();
            if (std::string(root.attribute("success").value()) != "true") return fallback();
            banner->setExternalBannerImage(rt::XmlText::trimmedText(root.child("banner").child("icon")));
            banner->setExternalBannerTarget(rt::XmlText::trimmedText(root.child("banner").child("link")));
        },
        fallback, &target);
}
