#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>
#include "AppFixture.h"
#include "controller/AchievementController.h"
#include "controller/SettingController.h"
#include "controller/SoundController.h"
#include "kar/controllers/TextController.h"
#include "runtime/native/ScriptedFacebookExtension.h"
#include "vo/AchievementVO.h"

namespace fs = std::filesystem;

namespace {

std::string settingsWith(const std::string& male, const std::string& music, const std::string& remember,
                         const std::string& achievements = "<Achievements/>") {
    return "<Settings><MaleVoice>" + male + "</MaleVoice><MusicEnabled>" + music + "</MusicEnabled>" +
           "<RememberFaceBookLogin>" + remember + "</RememberFaceBookLogin>" +
           "<banners><cover><img>cover.png</img><link>old-link</link></cover>"
           "<last><img>back.png</img><link>old-link</link></last></banners>" +
           achievements + "</Settings>";
}

} // namespace

class SettingControllerTest : public AppFixture {
protected:
    pugi::xml_document fileDocument() {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(settingsPath().c_str())) << readFile(settingsPath());
        return doc;
    }
    std::string text(const pugi::xml_document& doc, const char* xpath) {
        return doc.select_node(xpath).node().text().get();
    }
    SettingController& store() { return SettingController::instance(); }
};

TEST_F(SettingControllerTest, FirstLaunchWritesTheDefaults) {
    startApp();
    const std::string expected = std::string("<Settings>\n") +
                                 "  <MaleVoice>false</MaleVoice>\n"
                                 "  <MusicEnabled>true</MusicEnabled>\n"
                                 "  <RememberFaceBookLogin>true</RememberFaceBookLogin>\n"
                                 "  <banners>\n"
                                 "    <cover>\n"
                                 "      <img>assets/images/coverPage/default_banner_cover.png</img>\n"
                                 "      <link>" + "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=100000000&amp;mt=8" + "</link>\n"
                                 "    </cover>\n"
                                 "    <last>\n"
                                 "      <img>assets/images/coverPage/default_banner_back.png</img>\n"
                                 "      <link>" + "itms-apps://itunes.apple.com/WebObjects/MZStore.woa/wa/viewSoftware?id=100000000&amp;mt=8" + "</link>\n"
                                 "    </last>\n"
                                 "  </banners>\n"
                                 "  <Achievements />\n"
                                 "</Settings>\n";
    EXPECT_EQ(readFile(settingsPath()), expected);
    EXPECT_FALSE(TextController::instance().useMaleVoice());
    EXPECT_TRUE(SoundController::instance().isMusicEnabled());
    EXPECT_TRUE(Config::instance().isRememberFacebookLogin());
    // Reading the file gave every achievement an entry, so the next save lists all four.
    store().saveConfigXML();
    auto doc = fileDocument();
    for (const char* id : {"ReadMyself", "PuffStriker", "Puzzles", "SmartDetective"})
        EXPECT_TRUE(doc.select_node((std::string("/Settings/Achievements/") + id).c_str())) << id;
}

TEST_F(SettingControllerTest, BooleansAreTrueOnlyForTrueInAnyCase) {
    struct Case {
        std::string file;
        bool male, music;
    };
    const std::vector<Case> cases = {
        {settingsWith("true", "TRUE", "true"), true, true},
        {settingsWith(" True\n", "yes", "true"), true, false},
        {"<Settings><RememberFaceBookLogin>true</RememberFaceBookLogin></Settings>", false, false},
        {"<Other><deep><MusicEnabled>true</MusicEnabled></deep></Other>", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        store().loadConfigXML();
        EXPECT_EQ(TextController::instance().useMaleVoice(), c.male);
        EXPECT_EQ(SoundController::instance().isMusicEnabled(), c.music);
        EXPECT_EQ(readFile(settingsPath()), c.file) << "a readable file is not rewritten at start-up";
        rt::SharedInstances::resetAll();
    }
}

TEST_F(SettingControllerTest, ForgottenLoginLogsOutDuringStartUp) {
    auto fake = std::make_unique<rt::ScriptedFacebookExtension>();
    auto* facebook = fake.get();
    facebook->authenticated = true;
    rt::FacebookExtension::install(std::move(fake));
    writeSettings(settingsWith("false", "true", "false"));
    startApp();
    EXPECT_FALSE(Config::instance().isRememberFacebookLogin());
    EXPECT_EQ(facebook->calls, (std::vector<std::string>{"init(100000000000000, )", "logout"}))
        << "Facebook starts while the flag still reads true, then the saved false logs out";
}

TEST_F(SettingControllerTest, SavesKeepEveryChangeAndAlwaysTheDefaultLink) {
    writeSettings(settingsWith("false", "true", "true",
                               "<Achievements><ReadMyself>true</ReadMyself><Puzzles></Puzzles></Achievements>"));
    startApp();
    EXPECT_EQ(store().coverBannerImage(), "cover.png");
    EXPECT_EQ(AchievementVO::instance().value("ReadMyself"), "true");

    TextController::instance().setUseMaleVoice(true);
    store().saveConfigXML();
    store().updateConfigCoverBannerImage(Config::BANNER_IMAGE_FOLDER() + "default_banner_cover.png");
    auto doc = fileDocument();
    EXPECT_EQ(text(doc, "/Settings/MaleVoice"), "true");
    EXPECT_EQ(text(doc, "/Settings/banners/cover/img"), storage.string() + "/default_banner_cover.png");
    EXPECT_EQ(text(doc, "/Settings/banners/last/img"), "back.png");
    EXPECT_EQ(text(doc, "/Settings/banners/cover/link"), SettingController::DEFAULT_BANNER_LINK());
    EXPECT_EQ(text(doc, "/Settings/banners/last/link"), SettingController::DEFAULT_BANNER_LINK());
    EXPECT_EQ(text(doc, "/Settings/Achievements/ReadMyself"), "true");
    EXPECT_TRUE(doc.select_node("/Settings/Achievements/SmartDetective"));
    EXPECT_EQ(std::string(doc.document_element().last_child().name()), "Achievements");
}

TEST_F(SettingControllerTest, BannerUpdateBeforeAnyChangeWritesTheLoadedDocument) {
    const std::string loaded = settingsWith("true", "TRUE", "true");
    writeSettings(loaded);
    startApp();
    store().updateConfiBackBannerImage("new-back.png");
    pugi::xml_document expected;
    expected.load_string(loaded.c_str());
    expected.select_node("/Settings/banners/last/img").node().text().set("new-back.png");
    std::ostringstream want;
    expected.save(want, "  ", pugi::format_indent | pugi::format_no_declaration);
    EXPECT_EQ(readFile(settingsPath()), want.str()) << "old links and the TRUE spelling stay, only that img changes";
    EXPECT_EQ(store().backBannerImage(), "new-back.png");
}

TEST_F(SettingControllerTest, DamagedOrUnreadableFilesAreKeptAsideAndReplaced) {
    const std::vector<std::string> damaged = {"<Settings><MaleVoice>true</MaleVoice><MusicEn", "", "\xff\xfe garbage",
                                              "<Settings></Setting>"};
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        writeSettings(bytes);
        startApp();
        EXPECT_EQ(readFile(storage / "Config.xml.damaged"), bytes);
        EXPECT_EQ(text(fileDocument(), "/Settings/MusicEnabled"), "true");
        EXPECT_FALSE(TextController::instance().useMaleVoice());
        EXPECT_TRUE(SoundController::instance().isMusicEnabled());
        EXPECT_TRUE(app->created()) << "the app runs on";
        TearDown();
        SetUp();
    }
    // A settings "file" that cannot be read at all (here a folder).
    fs::create_directories(storage / "Config.xml" / "inside");
    startApp();
    EXPECT_TRUE(fs::is_directory(storage / "Config.xml.damaged" / "inside"));
    EXPECT_EQ(text(fileDocument(), "/Settings/RememberFaceBookLogin"), "true");
}

TEST_F(SettingControllerTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string old = settingsWith("false", "true", "true");
    writeSettings(old);
    startApp();
    // A full disk: files may not grow past a few bytes.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit tiny = saved;
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    TextController::instance().setUseMaleVoice(true);
    const bool written = store().saveConfigXML();
    const bool bannerWritten = store().updateConfigCoverBannerImage("x.png");
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_FALSE(bannerWritten);
    EXPECT_EQ(readFile(settingsPath()), old);
    for (const auto& entry : fs::directory_iterator(storage))
        EXPECT_EQ(entry.path().filename().string().find(".Config.xml.tmp"), std::string::npos) << "no temp file left";
    EXPECT_TRUE(TextController::instance().useMaleVoice()) << "the value lives on in memory";
    EXPECT_TRUE(store().saveConfigXML()) << "the next write works again";
    EXPECT_EQ(text(fileDocument(), "/Settings/MaleVoice"), "true");
}
