/*
 * Finds the operating system by looking for a marker anywhere in the runtime's version text.
 */
#include "controller/NativeExtensionController.h"
#include "enum/OSEnum.h"
#include "runtime/core/NativeApplication.h"

std::string NativeExtensionController::getOS() const { return osOf(rt::NativeApplication::instance().runtimeVersion()); }

std::string NativeExtensionController::osOf(const std::string& v) {
    // Case matters: "AND 1" gives ANDROID, while "and 1" falls through to UNKNOWN.
    if (v.find("IOS") != std::string::npos) return OSEnum::IOS;
    if (v.find("QNX") != std::string::npos) return OSEnum::BLACKBERRY;
    if (v.find("AND") != std::string::npos) return OSEnum::ANDROID;
    return OSEnum::UNKNOWN;
}
