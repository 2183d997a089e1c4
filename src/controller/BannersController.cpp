/*
 * Builds the rate-and-review link from the market code and the deployment settings. The link is
 * only returned, not opened.
 */
#include "controller/BannersController.h"
#include "Config.h"
#include "DeploymentSettings.h"
#include "enum/MarketsEnum.h"

std::string BannersController::getRateAndReviewTarget() { return rateAndReviewTargetFor(Config::TARGET_MARKET); }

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
