#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The keys, ids and addresses that differ from one deployment of the app to
// another. Read, in rising order of precedence, from:
//   1. the built-in placeholders below (of the right form, reaching nobody);
//   2. the file "assets/data/deployment.json" in the install folder: one JSON
//      object of text values by key;
//   3. environment variables "TANDREL_" + key (TANDREL_WEB_SERVICE_URL=...);
//   4. the command line: --setting KEY=VALUE, as often as needed.
// A value not of its key's form is refused (logged; the command line exits
// with an error) and the value below it stays; unknown keys are refused too.
// Forms are checked by plain scans, never by a regular expression (whose
// matcher recurses per character and overflows the stack on long values),
// and a value longer than its form allows is refused before it is scanned.
class DeploymentSettings {
public:
    static constexpr const char* FILE_PATH = "app:/assets/data/deployment.json";
    static constexpr const char* ENV_PREFIX = "TANDREL_";

    static constexpr const char* WEB_SERVICE_URL = "WEB_SERVICE_URL";
    static constexpr const char* FACEBOOK_APP_ID = "FACEBOOK_APP_ID";
    static constexpr const char* FLURRY_KEY_AMAZON = "FLURRY_KEY_AMAZON";
    static constexpr const char* FLURRY_KEY_APPLE = "FLURRY_KEY_APPLE";
    static constexpr const char* FLURRY_KEY_GOOGLE = "FLURRY_KEY_GOOGLE";
    static constexpr const char* FLURRY_KEY_NOOK = "FLURRY_KEY_NOOK";
    static constexpr const char* FLURRY_KEY_SAMSUNG = "FLURRY_KEY_SAMSUNG";
    static constexpr const char* GOOGLE_ANALYTICS = "GOOGLE_ANALYTICS";
    static constexpr const char* APPBOOSTER_ID = "APPBOOSTER_ID";
    static constexpr const char* APP_TRACKER_ADVERTISER_ID = "APP_TRACKER_ADVERTISER_ID";
    static constexpr const char* APP_TRACKER_KEY = "APP_TRACKER_KEY";
    static constexpr const char* DEFAULT_BANNER_LINK = "DEFAULT_BANNER_LINK";
    // The last page's links (empty: a tap only clicks and is counted).
    static constexpr const char* FACEBOOK_PAGE_URL = "FACEBOOK_PAGE_URL";
    static constexpr const char* TWITTER_PAGE_URL = "TWITTER_PAGE_URL";
    static constexpr const char* WEB_SITE_URL = "WEB_SITE_URL";
    // This app in the stores, for the rate-and-review link.
    static constexpr const char* STORE_PACKAGE_ID = "STORE_PACKAGE_ID";
    static constexpr const char* STORE_APP_ID = "STORE_APP_ID";
    static constexpr const char* NOOK_STORE_URL = "NOOK_STORE_URL";
    // The maker's image host (scheme, host and "/"), named in a share's
    // picture address; and the app's web page, the link of every share
    // (empty: a post has no link, and the desktop offers no web share).
    static constexpr const char* SHARE_IMAGE_BASE_URL = "SHARE_IMAGE_BASE_URL";
    static constexpr const char* STORE_PAGE_URL = "STORE_PAGE_URL";
    // "off" only for a supervised kiosk: every way out of the app then opens
    // without the parental gate.
    static constexpr const char* PARENTAL_GATE = "PARENTAL_GATE";

    struct Entry {
        const char* key;
        const char* placeholder;
        bool (*matches)(std::string_view value);
        size_t maxLength;
        const char* formText; // the form in words, for messages
    };
    static const std::vector<Entry>& entries();

    static DeploymentSettings& instance();

    std::string get(const std::string& key) const;
    // "KEY=VALUE"; false (with the reason in error) for an unknown key or a
    // value not of its form.
    bool applyAssignment(const std::string& assignment, std::string& error);
    bool set(const std::string& key, const std::string& value, std::string& error);
    static bool isOfForm(const std::string& key, const std::string& value);

    // Placeholders, then the file and the environment again (tests).
    void reload();

private:
    DeploymentSettings();
    void loadFile();
    void loadEnvironment();

    std::map<std::string, std::string> m_values;
};
