#pragma once
#include <string>

// The more-apps service. Here: init(), which start-up calls with the
// packaged default collection; it is recorded for the banner collection,
// which fills and downloads the collection once it exists.
class MoreAppsController {
public:
    static void init(const std::string& defaultPath);
    static const std::string& defaultDataPath();
};
