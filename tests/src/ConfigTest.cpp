/*
 * Checks the values Config hands out and the DeploymentSettings they rest on, along with the
 * choice of operating system and the Facebook logout. Config's getters follow the current
 * settings, so a reload or an assignment shows in the next call. A reload builds the settings up
 * in layers, and a value of the wrong form is dropped on its own without harming the rest. The
 * settings are one shared object, which the fixture reloads before each case.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include "AppFixture.h"
#include "controller/NativeExtensionController.h"
#include "enum/MarketsEnum.h"
#include "enum/OSEnum.h"
#include <nlohmann/json.hpp>
#include "runtime/io/FileSystem.h"
#include "runtime/native/ScriptedFacebookExtension.h"

namespace fs = std::filesystem;

class ConfigTest : public AppFixture {};

TEST_F(ConfigTest, DerivedValues) {
    Config& config = Config::instance();
    EXPECT_EQ(&Config::instance(), &config);
    EXPECT_EQ(config.CURRENT_SHEMA(), "qv-Tandrel-full-gp");
    EXPECT_EQ(config.APPLICATION_NAME(), "Tandrel");
    EXPECT_EQ(config.touchEventType(), "click");
    EXPECT_EQ(config.FLURRY_ID(), "GOOGLEPLAY0000000000");
    EXPECT_EQ(Config::WEB_SERVICE_URL(), "") << "no web service unless one is set";
    EXPECT_EQ(Config::BANNER_IMAGE_FOLDER(), storage.string() + "/");
    EXPECT_EQ(config.baseWidth(), 1024u);
    EXPECT_EQ(config.baseHeight(), 640u);
    // One side is made a std::string so that the texts are compared; two plain character pointers
    // would compare by address. As the two are equal, the unknown market also gets Google's key.
    EXPECT_EQ(std::string(MarketsEnum::UNKNOWN), MarketsEnum::GOOGLE);
}

TEST_F(ConfigTest, FlurryKeyByMarket) {
    // The last row is a market given as plain text instead of a constant, and it gets the Apple
    // key.
    const std::vector<std::pair<std::string, std::string>> table = {
        {MarketsEnum::AMAZON, "AMAZON00000000000000"}, {MarketsEnum::APPLE, "APPLE000000000000000"},
        {MarketsEnum::GOOGLE, "GOOGLEPLAY0000000000"}, {MarketsEnum::NOOK, "NOOK0000000000000000"},
        {MarketsEnum::SAMSUNG, "SAMSUNG0000000000000"}, {"windowsstore", "APPLE000000000000000"},
    };
    for (const auto& [market, key] : table) EXPECT_EQ(Config::flurryKeyFor(market), key) << market;
}

TEST_F(ConfigTest, OperatingSystemFromTheRuntimeVersion) {
    // The mixed rows fix the precedence: "AND IOS" is iOS and "QNX AND" is BlackBerry, so AND
    // counts only when neither of the others is found. Text with none of the three, or no text, is
    // unknown.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"AND 3,9,0,1", OSEnum::ANDROID}, {"IOS 3,9", OSEnum::IOS},   {"AND IOS", OSEnum::IOS},
        {"QNX AND", OSEnum::BLACKBERRY},  {"Linux 1,0", OSEnum::UNKNOWN}, {"", OSEnum::UNKNOWN},
    };
    for (const auto& [version, os] : table) EXPECT_EQ(NativeExtensionController::osOf(version), os) << version;
    EXPECT_EQ(NativeExtensionController::instance().getOS(), OSEnum::UNKNOWN) << "our runtime is none of them";
}

TEST_F(ConfigTest, ForgettingTheLoginLogsOutOnlyWhenLoggedIn) {
    auto fake = std::make_unique<rt::ScriptedFacebookExtension>();
    // Ownership moves to the extension registry on the next line, so this plain pointer is kept to
    // script and inspect the fake. It must not be used after TearDown, which installs null in its
    // place.
    auto* facebook = fake.get();
    rt::FacebookExtension::install(std::move(fake));
    Config::instance().setIsRememberFacebookLogin(false);
    EXPECT_TRUE(facebook->calls.empty());
    facebook->authenticated = true;
    Config::instance().setIsRememberFacebookLogin(true);
    EXPECT_TRUE(facebook->calls.empty()) << "true logs nobody in or out";
    Config::instance().setIsRememberFacebookLogin(false);
    // The call list is never cleared here, so a single entry also proves that the two earlier
    // settings made no call.
    EXPECT_EQ(facebook->calls, std::vector<std::string>{"logout"});
    EXPECT_FALSE(Config::instance().isRememberFacebookLogin());
}

// Placeholders, then the install folder's file, then the environment, then the command line.
TEST_F(ConfigTest, DeploymentSettingsLayers) {
    auto& settings = DeploymentSettings::instance();
    // The placeholders must pass the same form check as values from outside.
    for (const auto& e : DeploymentSettings::entries())
        EXPECT_TRUE(DeploymentSettings::isOfForm(e.key, e.placeholder)) << e.key;

    const fs::path install = storage / "install";
    fs::create_directories(install / "assets/data");
    rt::AppFolders::instance().setInstallFolder(install);
    // One file mixes good values, a wrong form, a number where text is due and an unknown key, so
    // the checks below show that a bad entry does not cost the good ones.
    std::ofstream(install / "assets/data/deployment.json")
        << R"({"GOOGLE_ANALYTICS": "AB-12345678-12", "FACEBOOK_APP_ID": "12345", "FLURRY_KEY_GOOGLE": 7,
              "NO_SUCH_KEY": "x", "WEB_SERVICE_URL": "http://svc.example/app/api/"})";
    ::setenv("TANDREL_WEB_SERVICE_URL", "http://127.0.0.1:8080/app/api/", 1);
    ::setenv("TANDREL_APP_TRACKER_KEY", "not hex", 1);
    // The environment is read during this call only: the variables are removed right after it, and
    // the address taken from them still holds below.
    settings.reload();
    ::unsetenv("TANDREL_WEB_SERVICE_URL");
    ::unsetenv("TANDREL_APP_TRACKER_KEY");

    EXPECT_EQ(Config::instance().GOOGLE_ANALYTICS(), "AB-12345678-12") << "from the file";
    EXPECT_EQ(Config::FACEBOOK_APP_ID(), "100000000000000") << "a file value of the wrong form is refused";
    EXPECT_EQ(Config::instance().FLURRY_ID(), "GOOGLEPLAY0000000000") << "a non-text file value is refused";
    EXPECT_EQ(Config::WEB_SERVICE_URL(), "http://127.0.0.1:8080/app/api/") << "the environment beats the file";
    EXPECT_EQ(settings.get(DeploymentSettings::APP_TRACKER_KEY), "00000000000000000000000000000000");

    std::string error;
    // An empty value is a real assignment here, not a missing one: it replaces the address that
    // came from the environment and so turns the web service off.
    EXPECT_TRUE(settings.applyAssignment("WEB_SERVICE_URL=", error)) << error;
    EXPECT_EQ(Config::WEB_SERVICE_URL(), "");
    // In order: a wrong scheme, a path without "app", lower-case letters, too short a number, an
    // unknown key, an empty key and no equals sign.
    const std::vector<std::string> refused = {"WEB_SERVICE_URL=file:///etc/app/api/", "WEB_SERVICE_URL=http://x/api/",
                                              "GOOGLE_ANALYTICS=ua-12345678-12", "APP_TRACKER_ADVERTISER_ID=12345",
                                              "NOPE=1", "=1", "FACEBOOK_APP_ID"};
    for (const auto& a : refused) {
        EXPECT_FALSE(settings.applyAssignment(a, error)) << a;
        EXPECT_FALSE(error.empty());
    }
    // The two refused addresses above left the earlier empty value in place.
    EXPECT_EQ(Config::WEB_SERVICE_URL(), "");

    std::ofstream(install / "assets/data/deployment.json") << "{ damaged";
    // A reload starts again from the placeholders, so the analytics value taken from the earlier
    // good file does not survive.
    settings.reload();
    EXPECT_EQ(Config::instance().GOOGLE_ANALYTICS(), "UA-00000000-00") << "a damaged file leaves the placeholders";
}

// Values far longer than any form are refused at once, whatever their content.
TEST_F(ConfigTest, DeploymentSettingsRefuseOverlongValues) {
    auto& settings = DeploymentSettings::instance();
    for (const auto& e : DeploymentSettings::entries()) {
        for (size_t length : {size_t{30000}, size_t{1000000}}) {
            std::string value = e.placeholder;
            // An empty placeholder has no middle character to repeat, so an address of valid form
            // stands in for it.
            if (value.empty()) value = "http://h/app/api/";
            value.insert(value.size() / 2, length, value.empty() ? 'a' : value[value.size() / 2]);
            std::string error;
            EXPECT_FALSE(settings.set(e.key, value, error)) << e.key << " " << length;
            // The message shows that the length was the reason for the refusal, not the form.
            EXPECT_NE(error.find("longer than"), std::string::npos) << error;
        }
    }
    const std::vector<std::pair<std::string, std::string>> accepted = {
        {"APPBOOSTER_ID", std::string(256, 'x')},
        {"WEB_SERVICE_URL", "https://a.b:8443/app/api/"},
        {"DEFAULT_BANNER_LINK", "itms-apps://h/WebObjects/MZStore.woa/wa/viewSoftware?id=1&mt=8"},
    };
    for (const auto& [key, value] : accepted) EXPECT_TRUE(DeploymentSettings::isOfForm(key, value)) << key;
    // Most rows miss by a little: 257 characters where 256 pass, an id with no digits or with a
    // letter after them, and a key of the right 32 characters whose last one is not a hex digit.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"APPBOOSTER_ID", std::string(257, 'x')},
        {"APPBOOSTER_ID", "a b"},
        {"WEB_SERVICE_URL", "https:///app/api/"},
        {"WEB_SERVICE_URL", "https://a b/app/api/"},
        {"WEB_SERVICE_URL", "http://h/app/api/x"},
        {"DEFAULT_BANNER_LINK", "itms-apps://h/WebObjects/MZStore.woa/wa/viewSoftware?id=&mt=8"},
        {"DEFAULT_BANNER_LINK", "itms-apps://h/WebObjects/MZStore.woa/wa/viewSoftware?id=1x&mt=8"},
        {"GOOGLE_ANALYTICS", "UA-0000000-000"},
        {"APP_TRACKER_KEY", std::string(31, 'f') + "g"},
    };
    for (const auto& [key, value] : refused) EXPECT_FALSE(DeploymentSettings::isOfForm(key, value)) << key << " " << value;
}

TEST_F(ConfigTest, ShippedFileHoldsEveryKeyWithItsPlaceholder) {
    auto text = rt::FileSystem::readText(DeploymentSettings::FILE_PATH);
    ASSERT_TRUE(text);
    auto json = nlohmann::json::parse(*text);
    // Equal sizes together with the loop below rule out extra keys in the file as well as missing
    // ones.
    EXPECT_EQ(json.size(), DeploymentSettings::entries().size());
    // The "?" stands for a missing key, so a key whose placeholder is empty cannot pass by being
    // absent.
    for (const auto& e : DeploymentSettings::entries()) EXPECT_EQ(json.value(e.key, "?"), e.placeholder) << e.key;
}
