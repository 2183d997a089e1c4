/*
 * Marks the report as ended on both paths; with a web-service address set, it also logs one
 * warning.
 */
#include "controller/InstallApplicationController.h"
#include "Config.h"
#include "runtime/core/Log.h"

void InstallApplicationController::sendInstalledApps() {
    if (Config::WEB_SERVICE_URL().empty()) {
        m_reportEnded = true;
        return;
    }
    rt::Log::instance().warnOnce("installed-apps", "installed-apps report: not available in this build");
    m_reportEnded = true;
}
