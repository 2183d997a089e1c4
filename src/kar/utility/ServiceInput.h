#pragma once
#include <cstddef>
#include <string>
#include "runtime/display/PictureSource.h"

// Checks on what the maker's web service sends before it reaches a file
// name, the picture decoder or the opener: the service is outside the app,
// and a wrong or hostile answer must not name a path, exhaust memory or
// start a program.
class ServiceInput {
public:
    static constexpr size_t MAX_NAME = 64;
    // A picture may need as much memory as a 2560 x 1600 screen, no more.
    static constexpr unsigned long long MAX_PIXELS = 2560ull * 1600ull;

    // Letters, digits, "-" and "_", 1 to 64 of them: safe inside a file name.
    static bool isSafeName(const std::string& value);
    // An app's scheme (without "://"): a letter, then letters, digits, "+",
    // "-", "."; never one that reaches files or runs scripts.
    static bool isSafeAppScheme(const std::string& scheme);
    // A whole PNG whose header gives a size within MAX_PIXELS (checked
    // before anything is decoded). Only PNG: nothing else from outside the
    // app is drawn.
    static bool isAcceptablePicture(const std::string& bytes);
    // The same check, and the picture it decoded to draw; null when refused.
    static rt::PictureSourcePtr acceptablePicture(const std::string& origin, const std::string& bytes);
    // A picture the app kept from the service (a file in the storage
    // folder), drawn only as a PNG; one that cannot be read draws nothing.
    static rt::PictureSourcePtr keptPicture(const std::string& path);
};
