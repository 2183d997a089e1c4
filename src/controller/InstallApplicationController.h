#pragma once
#include "runtime/core/SharedInstance.h"

// The report of the maker's apps installed on the device. Here: its start.
// Without a web-service address the scheme request fails at once, which
// ends the report for this launch; the report itself comes with the
// cross-promotion services.
class InstallApplicationController {
public:
    static InstallApplicationController& instance() {
        return rt::SharedInstance<InstallApplicationController>::get();
    }

    void sendInstalledApps();
    bool reportEnded() const { return m_reportEnded; }

private:
    friend class rt::SharedInstance<InstallApplicationController>;
    InstallApplicationController() = default;
    bool m_reportEnded = false;
};
