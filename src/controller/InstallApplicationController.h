#pragma once
#include <string>
#include <vector>
#include "runtime/core/CallHandle.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"

// The report of the maker's apps installed on the device: the service's
// list of the maker's schemes, each tested on the device, then posted with
// this installation's identifier and this app's scheme. It runs in the
// background and shows nothing. Without a web-service address nothing is
// asked and nothing is sent (the identifier never leaves the device).
class InstallApplicationController : public rt::Receiver {
public:
    static constexpr long long UDID_RETRY_MS = 1000;
    static constexpr long long POST_RETRY_MS = 60000;

    static InstallApplicationController& instance() {
        return rt::SharedInstance<InstallApplicationController>::get();
    }

    void sendInstalledApps();
    // True once this launch's report has ended without being sent.
    bool reportEnded() const { return m_reportEnded; }
    // The report's XML text for an identifier.
    std::string reportDocument(const std::string& deviceId) const;

private:
    friend class rt::SharedInstance<InstallApplicationController>;
    InstallApplicationController() = default;
    void handler_onSchemas(const std::string& text);
    void waitForIdentifier();
    void post(const std::string& deviceId);

    bool m_reportEnded = false;
    std::vector<std::string> m_installed;
    rt::CallHandle m_retry;
};
