/*
 * Exercises how Config.xml in the storage folder is loaded at start-up, saved again, and handled
 * when it is absent, damaged, unreadable or cannot be written. A typical test puts a file there
 * with writeSettings, loads it through startApp or directly through loadConfigXML, checks the
 * controllers that hold the values, then saves and parses the file again. Those values live in
 * shared instances, so tests that load more than once call SharedInstances::resetAll in between,
 * or run TearDown and SetUp when they also need an empty storage folder. A restart is resetAll,
 * app.reset and startApp in that order, with the file left on disk.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "AppFixture.h"
#include "support/DiskFull.h"
#include "runtime/core/Log.h"
#include "runtime/io/XmlText.h"
#include "controller/AchievementController.h"
#include "controller/BookmarkController.h"
#include "controller/SettingController.h"
#include "controller/SoundController.h"
#include "enum/BookPlayMode.h"
#include "kar/controllers/TextController.h"
#include "runtime/native/ScriptedFacebookExtension.h"
#include "vo/AchievementVO.h"

namespace fs = std::filesystem;

namespace {

// The arguments go into the file verbatim, so a caller can pass odd spellings or spaces, and
// achievements is a whole element, not its content. The result has no reading settings and no
// reading place, which makes it an older file too. Its links differ from the default link, so a
// test can tell whether a write replaced them. Some tests insert more elements by searching for
// "<banners>" and "<Achievements", so both must stay in the text.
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
    // Parses the file as it is on disk at the moment of the call. A failed parse is recorded with
    // the file's content, but the test runs on with whatever was parsed. Nodes are only handles
    // into the document, so the caller must keep the returned document while it uses them.
    pugi::xml_document fileDocument() {
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_file(settingsPath().c_str())) << readFile(settingsPath());
        return doc;
    }
    // An absent element gives the same empty string as an empty one, because pugixml's null
    // handles pass through the chain. Expecting a non-empty value therefore also proves that the
    // element exists.
    std::string text(const pugi::xml_document& doc, const char* xpath) {
        return doc.select_node(xpath).node().text().get();
    }
    // Looked up on each call, because tests reset the shared instances and a reference held across
    // a reset could be stale.
    SettingController& store() { return SettingController::instance(); }
};

TEST_F(SettingControllerTest, FirstLaunchWritesTheDefaults) {
    startApp();
    // Compared byte for byte, so the order of the elements, the two-space indent and the
    // self-closing form of empty elements all count. A new setting with a default has to be added
    // here at the place where it is written.
    const std::string expected = std::string("<Settings>\n") +
                                 "  <MaleVoice>false</MaleVoice>\n"
                                 "  <MusicEnabled>true</MusicEnabled>\n"
                                 "  <RememberFaceBookLogin>true</RememberFaceBookLogin>\n"
                                 "  <SlowNarration>false</SlowNarration>\n"
                                 "  <HighlightWords>true</HighlightWords>\n"
                                 "  <OurVoice>false</OurVoice>\n"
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
                                 "  <ReadingPage>0</ReadingPage>\n"
                                 "  <ReadingMode />\n"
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

// The slower reading and the highlight: a file from before them reads as
// their defaults (normal speed, highlight on); set, they survive a restart;
// elements the store does not know (a later version's) are written back,
// every one of a name, in order.
TEST_F(SettingControllerTest, ReadingSettingsSurviveARestartAndAnOlderFileReadsAsTheDefaults) {
    // The unknown elements repeat one name with another between them. A store that kept one
    // element per name, or grouped them by name, would give a different sequence.
    std::string older = settingsWith("true", "true", "true");
    older.insert(older.find("<banners>"), "<LaterSetting><kept>1</kept></LaterSetting><Other/>"
                                          "<LaterSetting><kept>2</kept></LaterSetting>");
    // Turns the unknown elements into one string in file order: each name, the text of its kept
    // child and a space. Other has no such child, so the three elements read "LaterSetting1 Other
    // LaterSetting2 ".
    const auto later = [](const pugi::xml_document& doc) {
        std::string names;
        for (pugi::xml_node n : doc.document_element().children())
            if (std::string(n.name()) == "Other" || std::string(n.name()) == "LaterSetting")
                names += std::string(n.name()) + rt::XmlText::trimmedText(n.child("kept")) + " ";
        return names;
    };
    writeSettings(older);
    startApp();
    EXPECT_FALSE(TextController::instance().useSlowNarration());
    EXPECT_TRUE(TextController::instance().isHighlightEnabled());
    EXPECT_TRUE(TextController::instance().useMaleVoice());

    // Both values are the opposite of their defaults, so after the restart they can only have come
    // from the file.
    TextController::instance().setUseSlowNarration(true);
    TextController::instance().setIsHighlightEnabled(false);
    store().saveConfigXML();
    auto doc = fileDocument();
    EXPECT_EQ(text(doc, "/Settings/SlowNarration"), "true");
    EXPECT_EQ(text(doc, "/Settings/HighlightWords"), "false");
    EXPECT_EQ(later(doc), "LaterSetting1 Other LaterSetting2 ");
    // Elements carried over from the loaded file must go before Achievements, which stays the last
    // child.
    EXPECT_EQ(std::string(doc.document_element().last_child().name()), "Achievements");

    // Dropping the shared instances empties the memory of the first run, and the second startApp
    // has only the file to read from.
    rt::SharedInstances::resetAll();
    app.reset();
    startApp();
    EXPECT_TRUE(TextController::instance().useSlowNarration());
    EXPECT_FALSE(TextController::instance().isHighlightEnabled());
    EXPECT_TRUE(TextController::instance().useMaleVoice());
    store().saveConfigXML();
    // This save works from elements that were themselves read back from a saved file, so they have
    // been through two rounds of loading and saving.
    EXPECT_EQ(later(fileDocument()), "LaterSetting1 Other LaterSetting2 ") << "kept on every save";
}

// A file without banners names no banner picture, and no picture is
// said to be missing.
TEST_F(SettingControllerTest, AFileWithoutBannersNamesNoPictureToMiss) {
    // The log is cleared before the start, so the lines looked at below belong to this run alone.
    writeSettings("<Settings><MaleVoice>true</MaleVoice></Settings>");
    rt::Log::instance().clear();
    startApp();
    backend->advanceFrames(2);
    EXPECT_EQ(store().coverBannerImage(), "");
    EXPECT_EQ(store().backBannerImage(), "");
    for (const std::string& line : rt::Log::instance().lines()) EXPECT_EQ(line.find("picture not loaded"), std::string::npos) << line;
}

TEST_F(SettingControllerTest, BooleansAreTrueOnlyForTrueInAnyCase) {
    struct Case {
        std::string file;
        bool male, music;
    };
    // Row by row: case is ignored, so TRUE counts; surrounding white space is ignored, so "
    // True\n" counts, while "yes" is false. An element missing from a readable file is false, even
    // for the music, which is on in a first launch. The last row shows that a setting is found
    // below another element too, not only directly under Settings.
    const std::vector<Case> cases = {
        {settingsWith("true", "TRUE", "true"), true, true},
        {settingsWith(" True\n", "yes", "true"), true, false},
        {"<Settings><RememberFaceBookLogin>true</RememberFaceBookLogin></Settings>", false, false},
        {"<Settings><deep><MusicEnabled>true</MusicEnabled></deep></Settings>", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        store().loadConfigXML();
        EXPECT_EQ(TextController::instance().useMaleVoice(), c.male);
        EXPECT_EQ(SoundController::instance().isMusicEnabled(), c.music);
        EXPECT_EQ(readFile(settingsPath()), c.file) << "a readable file is not rewritten at start-up";
        // Without this the next row could pass on values left over from the row before.
        rt::SharedInstances::resetAll();
    }
}

TEST_F(SettingControllerTest, ForgottenLoginLogsOutDuringStartUp) {
    auto fake = std::make_unique<rt::ScriptedFacebookExtension>();
    // The plain pointer is taken before install receives the ownership, and is good only while the
    // extension stays installed.
    auto* facebook = fake.get();
    // Set before the start, so that there is a login to end.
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

    // The banner update follows a full save, so the checks below also show that it keeps what the
    // save wrote: the new voice and the default links must still be there. Without a save before
    // it, the old links would stay, as the next test shows.
    TextController::instance().setUseMaleVoice(true);
    store().saveConfigXML();
    store().updateConfigCoverBannerImage(Config::BANNER_IMAGE_FOLDER() + "default_banner_cover.png");
    auto doc = fileDocument();
    EXPECT_EQ(text(doc, "/Settings/MaleVoice"), "true");
    // The default picture is stored under its full path in the storage folder, while the other
    // banner keeps the name it had in the file.
    EXPECT_EQ(text(doc, "/Settings/banners/cover/img"), storage.string() + "/default_banner_cover.png");
    EXPECT_EQ(text(doc, "/Settings/banners/last/img"), "back.png");
    EXPECT_EQ(text(doc, "/Settings/banners/cover/link"), SettingController::DEFAULT_BANNER_LINK());
    EXPECT_EQ(text(doc, "/Settings/banners/last/link"), SettingController::DEFAULT_BANNER_LINK());
    EXPECT_EQ(text(doc, "/Settings/Achievements/ReadMyself"), "true");
    // The loaded file did not name this achievement; loading gave it an entry, and the save lists
    // it.
    EXPECT_TRUE(doc.select_node("/Settings/Achievements/SmartDetective"));
    EXPECT_EQ(std::string(doc.document_element().last_child().name()), "Achievements");
}

TEST_F(SettingControllerTest, BannerUpdateBeforeAnyChangeWritesTheLoadedDocument) {
    const std::string loaded = settingsWith("true", "TRUE", "true");
    writeSettings(loaded);
    startApp();
    store().updateConfiBackBannerImage("new-back.png");
    // The expected text is the loaded document with one node changed, written out by pugixml
    // again. The loaded string cannot be compared directly, since it is a single line and the
    // stored file is indented.
    pugi::xml_document expected;
    expected.load_string(loaded.c_str());
    expected.select_node("/Settings/banners/last/img").node().text().set("new-back.png");
    std::ostringstream want;
    // The declaration has to be switched off, because pugixml otherwise adds one to a document
    // that has none.
    expected.save(want, "  ", pugi::format_indent | pugi::format_no_declaration);
    EXPECT_EQ(readFile(settingsPath()), want.str()) << "old links and the TRUE spelling stay, only that img changes";
    EXPECT_EQ(store().backBannerImage(), "new-back.png");
}

TEST_F(SettingControllerTest, FilesThatAreNotWellFormedSettingsAreKeptAsideAndReplaced) {
    // Both values are the opposite of the defaults, so a value taken from a damaged file would
    // show in the checks below.
    const std::string body = "<MaleVoice>true</MaleVoice><MusicEnabled>false</MusicEnabled>";
    // The kinds of damage are: cut off, empty, stray bytes, a wrong end tag, text before or after
    // the root, a second root, another root name, an undeclared entity, bytes that are not UTF-8,
    // and an entity declared in a DOCTYPE. pugixml itself lets several of these through, so a
    // successful parse is not enough to accept a file.
    const std::vector<std::string> damaged = {
        "<Settings><MaleVoice>true</MaleVoice><MusicEn", "", "\xff\xfe garbage", "<Settings></Setting>",
        "junk<Settings>" + body + "</Settings>", "<Settings>" + body + "</Settings>junk",
        "<Settings>" + body + "</Settings><Settings/>", "<Other><MaleVoice>true</MaleVoice></Other>",
        "<Settings>" + body + "<banners><cover><img>&nbsp;</img></cover></banners></Settings>",
        "<Settings><MaleVoice>tr\xc3ue</MaleVoice></Settings>",
        "<!DOCTYPE Settings [<!ENTITY t \"true\">]><Settings><MaleVoice>&t;</MaleVoice></Settings>",
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        writeSettings(bytes);
        startApp();
        // The copy must hold the damaged bytes unchanged. Its number is 1 in each round because
        // the storage folder is new each time.
        EXPECT_EQ(readFile(storage / "Config.xml.damaged-1"), bytes);
        EXPECT_EQ(text(fileDocument(), "/Settings/MusicEnabled"), "true");
        EXPECT_FALSE(TextController::instance().useMaleVoice());
        EXPECT_TRUE(SoundController::instance().isMusicEnabled());
        EXPECT_TRUE(app->created()) << "the app runs on";
        // The next save keeps the default banners and lists every achievement.
        TextController::instance().setUseMaleVoice(true);
        // Asserted, because the checks that follow would otherwise look at the file written at
        // start-up.
        ASSERT_TRUE(store().saveConfigXML());
        auto doc = fileDocument();
        EXPECT_EQ(text(doc, "/Settings/banners/cover/img"), SettingController::DEFAULT_COVER_BANNER_IMAGE);
        EXPECT_EQ(text(doc, "/Settings/banners/last/img"), SettingController::DEFAULT_BACK_BANNER_IMAGE);
        for (const char* id : {"ReadMyself", "PuffStriker", "Puzzles", "SmartDetective"})
            EXPECT_TRUE(doc.select_node((std::string("/Settings/Achievements/") + id).c_str())) << id;
        // Run by hand to give the next round a new fixture and an empty storage folder. With the
        // old folder, the next copy would no longer be number 1.
        TearDown();
        SetUp();
    }
    // Well-formed in ways pugixml and hand editors produce are still read.
    const std::vector<std::string> wellFormed = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- mine --><Settings>" + body + "</Settings>\n",
        "\xEF\xBB\xBF<Settings><MaleVoice><![CDATA[true]]></MaleVoice><x a='&lt;&#x41;&#66;'/></Settings>",
    };
    // These inputs have a declaration and a comment before the root, a byte-order mark, a CDATA
    // section and character references. The voice must be read from them, and the missing copy
    // shows that the file was accepted and not set aside.
    for (const auto& bytes : wellFormed) {
        SCOPED_TRACE(bytes);
        writeSettings(bytes);
        startApp();
        EXPECT_TRUE(TextController::instance().useMaleVoice());
        EXPECT_FALSE(fs::exists(storage / "Config.xml.damaged-1"));
        TearDown();
        SetUp();
    }
}

TEST_F(SettingControllerTest, EarlierDamagedCopiesAreKeptUpToALimit) {
    // Two runs more than the limit. With a limit of 3 there are five runs: copies 1 and 2 are
    // dropped, and 3, 4 and 5 remain. The numbers keep rising and are not used again for newer
    // copies.
    for (int run = 1; run <= SettingController::DAMAGED_KEPT + 2; ++run) {
        // The missing end tag makes the file damaged, and the run's number in the text ties each
        // copy to the run that made it.
        writeSettings("<Settings>damaged " + std::to_string(run));
        store().loadConfigXML();
        rt::SharedInstances::resetAll();
    }
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(storage))
        if (entry.path().filename().string().rfind("Config.xml.damaged", 0) == 0)
            kept.push_back(entry.path().filename().string() + "=" + readFile(entry.path()));
    // A directory iterator promises no order. Sorting by name is enough here because the numbers
    // have one digit.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"Config.xml.damaged-3=<Settings>damaged 3",
                                              "Config.xml.damaged-4=<Settings>damaged 4",
                                              "Config.xml.damaged-5=<Settings>damaged 5"}));
}

// A read error says nothing about the file: it may be the reader's healthy settings.
TEST_F(SettingControllerTest, AFileThatCannotBeReadIsLeftAloneForTheRun) {
    // The folder inside also keeps Config.xml from being empty, so neither a plain remove nor a
    // file renamed onto it could take its place.
    fs::create_directories(storage / "Config.xml" / "inside"); // read() fails on a folder
    // Capturing starts before the app does, since the message is expected while the settings are
    // loaded.
    testing::internal::CaptureStderr();
    startApp();
    EXPECT_FALSE(TextController::instance().useMaleVoice());
    EXPECT_TRUE(SoundController::instance().isMusicEnabled());
    EXPECT_EQ(store().coverBannerImage(), SettingController::DEFAULT_COVER_BANNER_IMAGE);
    TextController::instance().setUseMaleVoice(true);
    // The change is taken in memory, but both ways of writing must refuse and return false for as
    // long as this run lasts.
    EXPECT_FALSE(store().saveConfigXML()) << "a save would replace what could not be read";
    EXPECT_FALSE(store().updateConfigCoverBannerImage("x.png"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot be read"), std::string::npos) << err;
    EXPECT_TRUE(fs::is_directory(storage / "Config.xml" / "inside"));
    EXPECT_FALSE(fs::exists(storage / "Config.xml.damaged-1"));
    // The fallback never went through a file's Achievements element, so this checks that the
    // entries were made all the same.
    pugi::xml_document achievements = AchievementController::instance().createAchiviementsXML();
    EXPECT_EQ(std::distance(achievements.document_element().begin(), achievements.document_element().end()), 4)
        << "every id has its entry after the fallback";
}

TEST_F(SettingControllerTest, FailedWritesSayWhatIsStored) {
    struct Case {
        std::string before; // the file at start-up ("-" for none)
        std::string said;
    };
    // In the first two rows loading already tries to write the defaults and fails. In the last row
    // the file is readable and not rewritten on loading, so the message comes from the failed
    // save.
    const std::vector<Case> cases = {
        {"-", "no settings file is stored"},
        {"<Settings><Male", "no settings file is stored"}, // moved aside: nothing is left in its place
        {settingsWith("false", "true", "true"), "the previous file is kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        if (c.before != "-") writeSettings(c.before);
        rt::Log::instance().clear();
        {
            // The limit lasts only for this block; the log checks and the new fixture need a disk
            // that can be written again.
            DiskFull full(16);
            // If the limit did not take hold, the writes would succeed and the test would show
            // nothing about failures.
            ASSERT_TRUE(full.limited());
            store().loadConfigXML();
            store().saveConfigXML();
        }
        EXPECT_TRUE(rt::Log::instance().contains(c.said));
        // Checked both ways: a message about a kept file would be false in the first two rows,
        // where none is left under that name.
        EXPECT_EQ(rt::Log::instance().contains("the previous file is kept"), c.said == "the previous file is kept");
        TearDown();
        SetUp();
    }
}

TEST_F(SettingControllerTest, FailedWriteLeavesTheOldFileWhole) {
    const std::string old = settingsWith("false", "true", "true");
    writeSettings(old);
    startApp();
    // Both start as true, so the expectations below hold only if the calls really returned false.
    // They are declared outside the block so that the checks run after the limit has ended.
    bool written = true, bannerWritten = true;
    {
        DiskFull full(16);
        ASSERT_TRUE(full.limited());
        TextController::instance().setUseMaleVoice(true);
        written = store().saveConfigXML();
        bannerWritten = store().updateConfigCoverBannerImage("x.png");
    }

    EXPECT_FALSE(written);
    EXPECT_FALSE(bannerWritten);
    // Neither failed write may have touched the file, not even in part.
    EXPECT_EQ(readFile(settingsPath()), old);
    // Searches within the name, so a temporary file is found whatever follows that part.
    for (const auto& entry : fs::directory_iterator(storage))
        EXPECT_EQ(entry.path().filename().string().find(".Config.xml.tmp"), std::string::npos) << "no temp file left";
    EXPECT_TRUE(TextController::instance().useMaleVoice()) << "the value lives on in memory";
    // No new change is made before this save; it has to write the value that the failed save left
    // in memory.
    EXPECT_TRUE(store().saveConfigXML()) << "the next write works again";
    EXPECT_EQ(text(fileDocument(), "/Settings/MaleVoice"), "true");
}

TEST_F(SettingControllerTest, TheReadingsPlaceSurvivesARestartAndAnythingButAPageAndAModeOffersNothing) {
    struct Case {
        std::string elements;
        int pageIndex; // -1: no way to go on
        std::string mode;
        bool said;
    };
    // The file counts pages from one and the index from zero, so " 6\n" is trimmed and gives 5,
    // and 10 gives 9. Pages 1 and 11 are refused, as are "6x", a mode that is not one of reading,
    // and a page without a mode. A refusal is logged, but a file with no place, or with page 0 and
    // an empty mode, is an ordinary state and stays quiet.
    const std::vector<Case> cases = {
        {"<ReadingPage> 6\n</ReadingPage><ReadingMode>listenAndPlayMode</ReadingMode>", 5, "listenAndPlayMode", false},
        {"<ReadingPage>10</ReadingPage><ReadingMode>autoplayMode</ReadingMode>", 9, "autoplayMode", false},
        {"", -1, "", false}, // an older file
        {"<ReadingPage>0</ReadingPage><ReadingMode/>", -1, "", false}, // a finished reading
        {"<ReadingPage>1</ReadingPage><ReadingMode>readMyselfMode</ReadingMode>", -1, "", true},
        {"<ReadingPage>11</ReadingPage><ReadingMode>readMyselfMode</ReadingMode>", -1, "", true},
        {"<ReadingPage>6x</ReadingPage><ReadingMode>readMyselfMode</ReadingMode>", -1, "", true},
        {"<ReadingPage>6</ReadingPage><ReadingMode>activityMode</ReadingMode>", -1, "", true},
        {"<ReadingPage>6</ReadingPage>", -1, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elements);
        std::string file = settingsWith("false", "true", "true");
        // The elements go in just before Achievements, where the store itself writes them.
        file.insert(file.find("<Achievements"), c.elements);
        writeSettings(file);
        rt::Log::instance().clear();
        store().loadConfigXML();
        EXPECT_EQ(BookmarkController::instance().pageIndex(), c.pageIndex);
        EXPECT_EQ(BookmarkController::instance().playMode(), c.mode);
        // Compared with the flag in both directions, so a needless message fails the row just as a
        // missing one does.
        EXPECT_EQ(rt::Log::instance().contains("reading's place"), c.said);
        rt::SharedInstances::resetAll();
    }

    startApp();
    // pageShown tells whether the place changed, which is how a caller knows that a save is due.
    // Index 5 is then stored as page 6.
    EXPECT_TRUE(BookmarkController::instance().pageShown(5, BookPlayMode::READ_MYSELF));
    EXPECT_FALSE(BookmarkController::instance().pageShown(5, BookPlayMode::READ_MYSELF)) << "no change, nothing to write";
    store().saveConfigXML();
    EXPECT_EQ(text(fileDocument(), "/Settings/ReadingPage"), "6");
    // The second start has to turn page 6 from the file back into index 5, together with its mode.
    rt::SharedInstances::resetAll();
    app.reset();
    startApp();
    EXPECT_EQ(BookmarkController::instance().pageIndex(), 5);
    EXPECT_EQ(BookmarkController::instance().playMode(), BookPlayMode::READ_MYSELF);
}
