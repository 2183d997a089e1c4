#pragma once
#include <string>

// Start-up of the more-apps service: the packaged default collection until
// a collection has been stored, then the web service's in every case.
class MoreAppsController {
public:
    static void init(const std::string& defaultPath);
};
