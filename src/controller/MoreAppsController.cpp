/*
 * Seeds the banner collection from defaultPath if it reports no default data, then always requests
 * the download.
 */
#include "controller/MoreAppsController.h"
#include "controller/BannersCollectionController.h"

void MoreAppsController::init(const std::string& defaultPath) {
    auto& collection = BannersCollectionController::instance();
    if (!collection.isDefaultDataFiled()) collection.fillDfaultData(defaultPath);
    collection.downloadData();
}
