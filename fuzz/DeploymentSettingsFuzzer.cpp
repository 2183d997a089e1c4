// Deployment settings: the install folder's file and a command-line assignment.
#include <cstdint>
#include <string>
#include "DeploymentSettings.h"
#include "FuzzStorage.h"
#include "runtime/core/Log.h"

// Feeds one input through both ways settings arrive: written as the install folder's
// deployment.json and reloaded, then handed over as the text of an assignment. A static
// initialiser points the install folder at the fuzz storage once, before the first write.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool installed = [] {
        rt::AppFolders::instance().setInstallFolder(FuzzStorage::folder());
        return true;
    }();
    (void)installed;
    FuzzStorage::write(FuzzStorage::folder() / "assets/data/deployment.json", data, size);
    rt::Log::instance().clear();
    DeploymentSettings::instance().reload();
    std::string error;
    DeploymentSettings::instance().applyAssignment(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
