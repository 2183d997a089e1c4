/*
 * Holds system codes as C strings; compare their text, not their pointers.
 */
#pragma once

// Results of NativeExtensionController::getOS.
class OSEnum {
public:
    static constexpr const char* IOS = "IOS";
    static constexpr const char* BLACKBERRY = "BB";
    static constexpr const char* ANDROID = "ANDROID";
    static constexpr const char* UNKNOWN = "";
};
