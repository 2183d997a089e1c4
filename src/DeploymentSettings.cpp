#include "DeploymentSettings.h"
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <regex>
#include "runtime/core/Log.h"
#include "runtime/io/FileSystem.h"

namespace {

void warn(const std::string& message) { rt::Log::instance().warn("deployment settings: " + message); }

const DeploymentSettings::Entry* find(const std::string& key) {
    for (const auto& e : DeploymentSettings::entries())
        if (key == e.key) return &e;
    return nullptr;
}

} // namespace

const std::vector<DeploymentSettings::Entry>& DeploymentSettings::entries() {
    static const std::vector<Entry> list = {
        {WEB_SERVICE_URL, "", R"((https?://[^/\s]+/app/api/)?)",
         "empty, or an http(s) address whose path is /app/api/"},
        {FACEBOOK_APP_ID, "100000000000000", "[0-9]{15}", "15 decimal digits"},
        {FLURRY_KEY_AMAZON, "AMAZON00000000000000", "[A-Z0-9]{20}", "20 upper-case letters and digits"},
        {FLURRY_KEY_APPLE, "APPLE000000000000000", "[A-Z0-9]{20}", "20 upper-case letters and digits"},
        {FLURRY_KEY_GOOGLE, "GOOGLEPLAY0000000000", "[A-Z0-9]{20}", "20 upper-case letters and digits"},
        {FLURRY_KEY_NOOK, "NOOK0000000000000000", "[A-Z0-9]{20}", "20 upper-case letters and digits"},
        {FLURRY_KEY_SAMSUNG, "SAMSUNG0000000000000", "[A-Z0-9]{20}", "20 upper-case letters and digits"},
        {GOOGLE_ANALYTICS, "UA-00000000-00", "[A-Z]{2}-[0-9]{8}-[0-9]{2}",
         "two upper-case letters, a hyphen, 8 digits, a hyphen and 2 digits"},
        {APPBOOSTER_ID, "", R"([^\s]*)", "any text without blanks, empty in this configuration"},
        {APP_TRACKER_ADVERTISER_ID, "0000", "[0-9]{4}", "4 decimal digits"},
        {APP_TRACKER_KEY, "00000000000000000000000000000000", "[0-9a-fA-F]{32}", "32 hexadecimal digits"},
        {DEFAULT_BANNER_LINK, "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=100000000&mt=8",
         R"(itms-apps://[^/\s]+/WebObjects/MZStore\.woa/wa/viewSoftware\?id=[0-9]+&mt=8)",
         "itms-apps://HOST/WebObjects/MZStore.woa/wa/viewSoftware?id=DIGITS&mt=8"},
    };
    return list;
}

DeploymentSettings& DeploymentSettings::instance() {
    static auto* settings = new DeploymentSettings();
    return *settings;
}

DeploymentSettings::DeploymentSettings() { reload(); }

void DeploymentSettings::reload() {
    m_values.clear();
    for (const auto& e : entries()) m_values[e.key] = e.placeholder;
    loadFile();
    loadEnvironment();
}

std::string DeploymentSettings::get(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::string() : it->second;
}

bool DeploymentSettings::isOfForm(const std::string& key, const std::string& value) {
    const Entry* e = find(key);
    return e && std::regex_match(value, std::regex(e->form));
}

bool DeploymentSettings::set(const std::string& key, const std::string& value, std::string& error) {
    const Entry* e = find(key);
    if (!e) {
        error = "unknown deployment setting '" + key + "'";
        return false;
    }
    if (!isOfForm(key, value)) {
        error = "deployment setting " + key + " must be " + e->formText;
        return false;
    }
    m_values[key] = value;
    return true;
}

bool DeploymentSettings::applyAssignment(const std::string& assignment, std::string& error) {
    auto eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "expected KEY=VALUE, got '" + assignment + "'";
        return false;
    }
    return set(assignment.substr(0, eq), assignment.substr(eq + 1), error);
}

void DeploymentSettings::loadFile() {
    auto text = rt::FileSystem::readText(FILE_PATH);
    if (!text) return; // no file: the placeholders stand
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        warn(std::string(FILE_PATH) + " is not a JSON object; placeholders used");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            warn(key + " in the file is not a text; ignored");
            continue;
        }
        std::string error;
        if (!set(key, value.get<std::string>(), error)) warn(error + " (file value ignored)");
    }
}

void DeploymentSettings::loadEnvironment() {
    for (const auto& e : entries()) {
        const char* v = std::getenv((std::string(ENV_PREFIX) + e.key).c_str());
        if (!v) continue;
        std::string error;
        if (!set(e.key, v, error)) warn(error + " (environment value ignored)");
    }
}
