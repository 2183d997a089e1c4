/*
 * Reports which of the schemes listed by the web service are present on this device. The steps run
 * as a chain of callbacks: fetch the list, test each scheme, wait for the device identifier, then
 * post the XML document. A failed fetch or a refused list ends the report for this launch, while a
 * failed post starts the whole chain again later.
 */
#include "controller/InstallApplicationController.h"
#include <pugixml.hpp>
#include "AndroidExtension/AndroidExtension.h"
#include "Config.h"
#include "controller/WebServiceController.h"
#include "kar/utility/ServiceInput.h"
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"
#include "runtime/io/UrlLoader.h"
#include "runtime/io/XmlText.h"

void InstallApplicationController::sendInstalledApps() {
    if (!WebServiceController::isEnabled()) {
        m_reportEnded = true;
        return;
    }
    // A retry after a failed post comes through here too, so the flag is reset for each run.
    m_reportEnded = false;
    WebServiceController::instance().getData(
        Config::WEB_SERVICE_URL() + "available_schemas/?market=" + Config::TARGET_MARKET,
        [this](rt::UrlLoader& loader) { handler_onSchemas(loader.data()); }, [this] { m_reportEnded = true; }, this);
}

void InstallApplicationController::handler_onSchemas(const std::string& text) {
    auto doc = rt::XmlText::parse(text);
    pugi::xml_node root = doc ? doc->child("root") : pugi::xml_node();
    if (std::string(root.attribute("success").value()) != "true") {
        m_reportEnded = true;
        return;
    }
    // A retry fetches and tests the list again; without this, schemes found in the earlier run
    // would be reported twice.
    m_installed.clear();
    for (pugi::xml_node schema : root.child("available").children("schema")) {
        const std::string scheme = rt::XmlText::trimmedText(schema);
        // Only a well-formed app scheme is asked about: the desktop looks it up.
        if (!ServiceInput::isSafeAppScheme(scheme)) continue;
        if (!AndroidExtension::instance().isSchemaPresent(scheme + "://")) continue;
        m_installed.push_back(scheme);
    }
    waitForIdentifier();
}

// Asks again every UDID_RETRY_MS, without a limit, until the device has an identifier. The schemes
// already found wait in m_installed meanwhile.
void InstallApplicationController::waitForIdentifier() {
    auto& device = AndroidExtension::instance();
    std::optional<std::string> id;
    if (device.isOpenUDIDInitialized()) id = device.getOpenUDIDValue();
    if (!id) {
        m_retry = rt::EventLoop::current().callLater(rt::ms(UDID_RETRY_MS), [this] { waitForIdentifier(); }, this);
        return;
    }
    post(*id);
}

// Reads m_installed as it stands, so before a list has been handled the installed_schemas element
// is empty.
std::string InstallApplicationController::reportDocument(const std::string& deviceId) const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("root");
    root.append_child("deviceid").text().set(deviceId.c_str());
    root.append_child("current_schema").text().set(Config::instance().CURRENT_SHEMA().c_str());
    pugi::xml_node installed = root.append_child("installed_schemas");
    for (const auto& scheme : m_installed) installed.append_child("schema").text().set(scheme.c_str());
    return rt::XmlText::toText(doc);
}

// Success needs no action, and m_reportEnded stays false because it marks only reports that ended
// unsent. A failure goes back to sendInstalledApps, so the next post carries a freshly tested
// list.
void InstallApplicationController::post(const std::string& deviceId) {
    WebServiceController::instance().postData(
        Config::WEB_SERVICE_URL() + "installed_apps/", {{"list", reportDocument(deviceId)}}, [](rt::UrlLoader&) {},
        [this] {
            rt::Log::instance().debug("installed-apps report: the post failed; again in a minute");
            m_retry = rt::EventLoop::current().callLater(rt::ms(POST_RETRY_MS), [this] { sendInstalledApps(); }, this);
        },
        this);
}
