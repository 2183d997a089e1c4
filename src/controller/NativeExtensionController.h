#pragma once
#include <string>
#include "runtime/core/SharedInstance.h"

// A small probe of the operating system, from the runtime's version text.
class NativeExtensionController {
public:
    static NativeExtensionController& instance() { return rt::SharedInstance<NativeExtensionController>::get(); }

    // OSEnum::IOS, BLACKBERRY, ANDROID or UNKNOWN.
    std::string getOS() const;
    // The rule of getOS on a given version text, tested in this order:
    // "IOS", then "QNX", then "AND".
    static std::string osOf(const std::string& runtimeVersion);

private:
    friend class rt::SharedInstance<NativeExtensionController>;
    NativeExtensionController() = default;
};
