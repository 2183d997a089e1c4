/*
 * Keeps one path for the whole process, empty until init stores it.
 */
#include "controller/MoreAppsController.h"

namespace {
std::string g_defaultPath;
}

void MoreAppsController::init(const std::string& defaultPath) { g_defaultPath = defaultPath; }

const std::string& MoreAppsController::defaultDataPath() { return g_defaultPath; }
