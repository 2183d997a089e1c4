/*
 * Holds the table of known settings and the checks that decide whether a text may become a
 * setting's value. The values live in one map, which is first filled with placeholders and then
 * overwritten by the file and the environment. File, environment and single assignments meet in
 * set(), which looks the key up in the table, tests length and form, and stores the value only
 * when both pass. A refused value therefore leaves the earlier one in force, and the order of
 * loading decides which source wins.
 */
#include "DeploymentSettings.h"
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <algorithm>
#include "runtime/core/Log.h"
#include "runtime/io/FileSystem.h"

namespace {

void warn(const std::string& message) { rt::Log::instance().warn("deployment settings: " + message); }

// Compares by text, not by pointer, and returns null for an unknown key. The pointer stays valid
// because the table is a static that is never changed.
const DeploymentSettings::Entry* find(const std::string& key) {
    for (const auto& e : DeploymentSettings::entries())
        if (key == e.key) return &e;
    return nullptr;
}

// These tests compare plain character ranges, so they don't depend on the locale and, unlike the
// functions of <cctype>, accept negative char values, such as the bytes of UTF-8 text.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpperOrDigit(char c) { return (c >= 'A' && c <= 'Z') || isDigit(c); }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The length and character test are template arguments, so each use is an ordinary function that
// fits the table's plain function pointer; a lambda with captures would not.
template <size_t N, bool (*IS)(char)>
bool exactly(std::string_view v) {
    return v.size() == N && std::all_of(v.begin(), v.end(), IS);
}

bool withoutBlanks(std::string_view v) { return std::none_of(v.begin(), v.end(), isBlank); }

// What follows the scheme: a host (no '/', no blanks, not empty), then exactly tail.
bool hostThen(std::string_view v, std::string_view tail) {
    // For "maker.example/app/api/" the first slash is at 13: the host is "maker.example" and the
    // rest must equal the tail exactly, so a longer path or a query is refused.
    const size_t slash = v.find('/');
    if (slash == 0 || slash == std::string_view::npos) return false;
    return withoutBlanks(v.substr(0, slash)) && v.substr(slash) == tail;
}

bool webServiceUrl(std::string_view v) {
    if (v.empty()) return true;
    for (std::string_view scheme : {"http://", "https://"})
        if (v.substr(0, scheme.size()) == scheme) return hostThen(v.substr(scheme.size()), "/app/api/");
    return false;
}

bool googleAnalytics(std::string_view v) {
    // The size test must stay first, because the fixed positions after it are read without further
    // checks: letters at 0 and 1, hyphens at 2 and 11, digits at 3 to 10 and at 12 and 13.
    return v.size() == 14 && std::all_of(v.begin(), v.begin() + 2, [](char c) { return c >= 'A' && c <= 'Z'; }) &&
           v[2] == '-' && std::all_of(v.begin() + 3, v.begin() + 11, isDigit) && v[11] == '-' &&
           std::all_of(v.begin() + 12, v.end(), isDigit);
}

bool bannerLink(std::string_view v) {
    constexpr std::string_view scheme = "itms-apps://", path = "/WebObjects/MZStore.woa/wa/viewSoftware?id=",
                               end = "&mt=8";
    if (v.substr(0, scheme.size()) != scheme) return false;
    v.remove_prefix(scheme.size());
    const size_t slash = v.find('/');
    if (slash == 0 || slash == std::string_view::npos || !withoutBlanks(v.substr(0, slash))) return false;
    v.remove_prefix(slash);
    // The length test guarantees that path and ending don't overlap. Without that, the unsigned
    // length of the id computed below could wrap round to a huge number.
    if (v.substr(0, path.size()) != path || v.size() < path.size() + end.size() ||
        v.substr(v.size() - end.size()) != end)
        return false;
    const std::string_view id = v.substr(path.size(), v.size() - path.size() - end.size());
    return !id.empty() && std::all_of(id.begin(), id.end(), isDigit);
}

// Empty, or http(s):// with a host and an optional path, all without blanks.
bool webAddressOrEmpty(std::string_view v) {
    if (v.empty()) return true;
    for (std::string_view scheme : {"http://", "https://"}) {
        if (v.substr(0, scheme.size()) != scheme) continue;
        const std::string_view rest = v.substr(scheme.size());
        return !rest.empty() && rest.front() != '/' && withoutBlanks(rest);
    }
    return false;
}

bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isNameChar(char c) { return isNameStart(c) || isDigit(c) || c == '_'; }

// Two or more names joined by dots, each a letter followed by letters, digits and _.
bool packageId(std::string_view v) {
    int names = 0;
    while (true) {
        const size_t dot = v.find('.');
        // With no dot left, substr takes the whole rest as the last name. "com.example.tandrel"
        // gives three names and passes; "tandrel" gives one and fails; "com." fails on the empty
        // name after its dot.
        const std::string_view name = v.substr(0, dot);
        if (name.empty() || !isNameStart(name.front()) || !std::all_of(name.begin(), name.end(), isNameChar))
            return false;
        ++names;
        if (dot == std::string_view::npos) return names >= 2;
        v.remove_prefix(dot + 1);
    }
}

// http(s):// with a host and nothing after it but "/".
bool siteRoot(std::string_view v) {
    for (std::string_view scheme : {"http://", "https://"})
        if (v.substr(0, scheme.size()) == scheme) return hostThen(v.substr(scheme.size()), "/");
    return false;
}

bool onOrOff(std::string_view v) { return v == "on" || v == "off"; }

// Sets no upper limit itself; the table entry's maxLength does that.
bool digits(std::string_view v) { return !v.empty() && std::all_of(v.begin(), v.end(), isDigit); }

// Addresses and ids longer than this are no deployment's.
constexpr size_t MAX_ADDRESS = 2048;
constexpr size_t MAX_ID = 256;

} // namespace

const std::vector<DeploymentSettings::Entry>& DeploymentSettings::entries() {
    // Loading, checking and the environment lookup all work from this table, so a new setting
    // needs an entry here as well as its constant. reload() stores placeholders without checking
    // them, so each must be written in its own entry's form.
    static const std::vector<Entry> list = {
        {WEB_SERVICE_URL, "", webServiceUrl, MAX_ADDRESS, "empty, or an http(s) address whose path is /app/api/"},
        {FACEBOOK_APP_ID, "100000000000000", exactly<15, isDigit>, 15, "15 decimal digits"},
        {FLURRY_KEY_AMAZON, "AMAZON00000000000000", exactly<20, isUpperOrDigit>, 20, "20 upper-case letters and digits"},
        {FLURRY_KEY_APPLE, "APPLE000000000000000", exactly<20, isUpperOrDigit>, 20, "20 upper-case letters and digits"},
        {FLURRY_KEY_GOOGLE, "GOOGLEPLAY0000000000", exactly<20, isUpperOrDigit>, 20, "20 upper-case letters and digits"},
        {FLURRY_KEY_NOOK, "NOOK0000000000000000", exactly<20, isUpperOrDigit>, 20, "20 upper-case letters and digits"},
        {FLURRY_KEY_SAMSUNG, "SAMSUNG0000000000000", exactly<20, isUpperOrDigit>, 20,
         "20 upper-case letters and digits"},
        {GOOGLE_ANALYTICS, "UA-00000000-00", googleAnalytics, 14,
         "two upper-case letters, a hyphen, 8 digits, a hyphen and 2 digits"},
        {APPBOOSTER_ID, "", withoutBlanks, MAX_ID, "any text without blanks, empty in this configuration"},
        {APP_TRACKER_ADVERTISER_ID, "0000", exactly<4, isDigit>, 4, "4 decimal digits"},
        {APP_TRACKER_KEY, "00000000000000000000000000000000", exactly<32, isHexDigit>, 32, "32 hexadecimal digits"},
        {DEFAULT_BANNER_LINK, "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=100000000&mt=8",
         bannerLink, MAX_ADDRESS, "itms-apps://HOST/WebObjects/MZStore.woa/wa/viewSoftware?id=DIGITS&mt=8"},
        {FACEBOOK_PAGE_URL, "", webAddressOrEmpty, MAX_ADDRESS, "empty, or an http(s) address"},
        {TWITTER_PAGE_URL, "", webAddressOrEmpty, MAX_ADDRESS, "empty, or an http(s) address"},
        {WEB_SITE_URL, "", webAddressOrEmpty, MAX_ADDRESS, "empty, or an http(s) address"},
        {STORE_PACKAGE_ID, "com.example.tandrel", packageId, MAX_ID,
         "a package id: two or more dot-separated names of letters, digits and _, each beginning with a letter"},
        {STORE_APP_ID, "100000000", digits, 12, "up to 12 decimal digits"},
        {NOOK_STORE_URL, "", webAddressOrEmpty, MAX_ADDRESS, "empty, or an http(s) address"},
        {SHARE_IMAGE_BASE_URL, "https://images.example/", siteRoot, MAX_ADDRESS,
         "an http(s) address of a host alone, ending in /"},
        {STORE_PAGE_URL, "", webAddressOrEmpty, MAX_ADDRESS, "empty, or an http(s) address"},
        {PARENTAL_GATE, "on", onOrOff, 3, "on or off"},
    };
    return list;
}

DeploymentSettings& DeploymentSettings::instance() {
    // Created on the first call, which is also when the file and environment are read. It is never
    // deleted, so it can still be used while other static objects are being destroyed at exit.
    static auto* settings = new DeploymentSettings();
    return *settings;
}

DeploymentSettings::DeploymentSettings() { reload(); }

void DeploymentSettings::reload() {
    // Clearing first also drops values given through set() or applyAssignment(), such as those of
    // the command line; they must be applied again after a reload.
    m_values.clear();
    for (const auto& e : entries()) m_values[e.key] = e.placeholder;
    loadFile();
    loadEnvironment();
}

std::string DeploymentSettings::get(const std::string& key) const {
    auto it = m_values.find(key);
    // An unknown key and a setting whose value is empty look the same to the caller.
    return it == m_values.end() ? std::string() : it->second;
}

bool DeploymentSettings::isOfForm(const std::string& key, const std::string& value) {
    const Entry* e = find(key);
    // The order matters: the length test keeps an overlong value from being scanned at all.
    return e && value.size() <= e->maxLength && e->matches(value);
}

bool DeploymentSettings::set(const std::string& key, const std::string& value, std::string& error) {
    const Entry* e = find(key);
    if (!e) {
        error = "unknown deployment setting '" + key + "'";
        return false;
    }
    // Tested apart from the form so that the message names the real reason: a Flurry key of 21
    // characters is "longer than 20 characters", one of 19 "must be 20 upper-case letters and
    // digits".
    if (value.size() > e->maxLength) {
        error = "deployment setting " + key + " is longer than " + std::to_string(e->maxLength) + " characters";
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
    // Splits at the first '=', so the value may hold more of them, as a banner link with "?id="
    // does. "WEB_SITE_URL=" is valid and sets an empty value, while "=x" has no key and is
    // refused.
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
    // The last argument turns exceptions off: broken JSON comes back as a discarded value, which
    // the next test catches together with arrays and bare values.
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        warn(std::string(FILE_PATH) + " is not a JSON object; placeholders used");
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // Must come before get<std::string>(), which throws on another type. An unquoted 1234 is
        // thus skipped, even for a setting made of digits. One bad member doesn't stop the others.
        if (!value.is_string()) {
            warn(key + " in the file is not a text; ignored");
            continue;
        }
        std::string error;
        if (!set(key, value.get<std::string>(), error)) warn(error + " (file value ignored)");
    }
}

void DeploymentSettings::loadEnvironment() {
    // Goes by the table, not by the variables present, so a misspelt variable goes unnoticed,
    // whereas an unknown key in the file is logged.
    for (const auto& e : entries()) {
        const char* v = std::getenv((std::string(ENV_PREFIX) + e.key).c_str());
        // Null means the variable is not set. One that is set but empty goes on to set(), where it
        // clears a setting that may be empty and is refused for the rest.
        if (!v) continue;
        std::string error;
        if (!set(e.key, v, error)) warn(error + " (environment value ignored)");
    }
}
