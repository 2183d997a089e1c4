// "Config.xml" as the app reads it at start-up, and the save that follows.
#include <cstdint>
#include "FuzzStorage.h"
#include "controller/SettingController.h"
#include "runtime/core/Log.h"
#include "runtime/core/SharedInstance.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStorage::write(FuzzStorage::folder() / SettingController::FILE_NAME, data, size);
    rt::SharedInstances::resetAll();
    rt::Log::instance().clear();
    SettingController::instance().loadConfigXML();
    SettingController::instance().saveConfigXML();
    return 0;
}
