#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include "src/AppFixture.h"
#include "controller/OurVoiceController.h"
#include "controller/SettingController.h"
#include "runtime/core/Log.h"
#include "runtime/media/Mp3Encoder.h"
#include "support/DiskFull.h"

namespace fs = std::filesystem;

namespace {

class OurVoiceControllerTest : public AppFixture {
protected:
    OurVoiceController& voice() { return OurVoiceController::instance(); }
    // A second of a tone at the mixer's rate.
    static std::vector<std::uint8_t> take(double hz) {
        std::vector<float> s(44100);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] = 0.4f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / 44100));
        return rt::Mp3Encoder::encodeMono(s).bytes;
    }
    static const std::string& pageText() { return EmbededResources::pageText("PAGE1"); }
    std::set<std::string> files() const {
        std::set<std::string> names;
        if (fs::exists(storage / OurVoiceController::FOLDER))
            for (const auto& e : fs::directory_iterator(storage / OurVoiceController::FOLDER))
                names.insert(e.path().filename().string());
        return names;
    }
};

} // namespace

// A new take of a page replaces the old one whole; a take that cannot be
// written (a full disk) is said and the previous one stays, with nothing
// half-written beside it.
TEST_F(OurVoiceControllerTest, AKeptTakeReplacesThePreviousAndAFullDiskKeepsIt) {
    ASSERT_FALSE(pageText().empty());
    EXPECT_FALSE(voice().hasRecording(1));
    ASSERT_TRUE(voice().keep(1, take(220), pageText()));
    ASSERT_TRUE(voice().keep(1, take(330), pageText()));
    EXPECT_EQ(files(), (std::set<std::string>{"Page1-2.mp3", "Page1-2.json"}));
    EXPECT_TRUE(voice().hasRecording(1));
    EXPECT_FALSE(voice().hasRecording(2));
    EXPECT_EQ(voice().recordedPages(), 1);
    EXPECT_EQ(voice().recordingPath(1), (storage / "recordings" / "Page1-2.mp3").string());
    ASSERT_TRUE(voice().recordingText(1));
    EXPECT_FALSE(voice().recordingText(1)->textBlockList.empty());
    const std::string before = readFile(storage / "recordings" / "Page1-2.mp3");

    rt::Log::instance().clear();
    bool kept = true;
    {
        DiskFull full(2048);
        ASSERT_TRUE(full.limited());
        kept = voice().keep(1, take(440), pageText());
    }
    EXPECT_FALSE(kept);
    EXPECT_TRUE(rt::Log::instance().contains("the previous recording stays"));
    EXPECT_EQ(files(), (std::set<std::string>{"Page1-2.mp3", "Page1-2.json"}));
    EXPECT_EQ(readFile(storage / "recordings" / "Page1-2.mp3"), before);

    // A pair missing its text is no recording; the next take clears it away.
    fs::remove(storage / "recordings" / "Page1-2.json");
    EXPECT_FALSE(voice().hasRecording(1));
    ASSERT_TRUE(voice().keep(1, take(220), pageText()));
    EXPECT_EQ(files(), (std::set<std::string>{"Page1-3.mp3", "Page1-3.json"}));
    EXPECT_FALSE(voice().keep(0, take(220), pageText()));
    EXPECT_FALSE(voice().keep(11, take(220), pageText()));
}

// Our voice reads only pages that have a recording, and only while chosen.
TEST_F(OurVoiceControllerTest, ANarrationOnlyForARecordedPageInTheChosenVoice) {
    ASSERT_TRUE(voice().keep(3, take(220), pageText()));
    EXPECT_FALSE(voice().narrationFor("Page3")); // not chosen
    voice().setIsOurVoiceChosen(true);
    EXPECT_TRUE(voice().useOurVoice());
    const auto page3 = voice().narrationFor("Page3");
    ASSERT_TRUE(page3);
    EXPECT_EQ(page3->url, voice().recordingPath(3));
    EXPECT_EQ(page3->page->textBlockList.size(), voice().recordingText(3)->textBlockList.size());
    for (const char* other : {"Page1", "Page10", "Page", "Cover", "Page3x"}) EXPECT_FALSE(voice().narrationFor(other)) << other;
    // A text that is no page text: the page reads in the built-in voice, said once.
    rt::Log::instance().clear();
    std::ofstream(storage / "recordings" / "Page3-1.json") << "{\"broken\":";
    EXPECT_FALSE(voice().narrationFor("Page3"));
    EXPECT_TRUE(rt::Log::instance().contains("the page reads in the built-in voice"));
}

// Files in the folder that keep did not name are no recording: a page
// number too long to read, or numbers with a leading zero.
TEST_F(OurVoiceControllerTest, OtherFilesInTheFolderAreNoRecording) {
    fs::create_directories(storage / OurVoiceController::FOLDER);
    for (const char* name : {"Page123456789012345678-1", "Page1-123456789012345678", "Page01-1", "Page1-01", "Page1-0"})
        for (const char* extension : {".mp3", ".json"}) std::ofstream(storage / OurVoiceController::FOLDER / (std::string(name) + extension)) << "x";
    EXPECT_FALSE(voice().hasRecording(1));
    EXPECT_EQ(voice().recordedPages(), 0);
    ASSERT_TRUE(voice().keep(1, take(220), pageText()));
    EXPECT_EQ(voice().recordingPath(1), (storage / "recordings" / "Page1-1.mp3").string());
    // A take after the last number is refused, and the one there stays.
    for (const char* extension : {".mp3", ".json"}) std::ofstream(storage / OurVoiceController::FOLDER / (std::string("Page2-999999") + extension)) << "x";
    rt::Log::instance().clear();
    EXPECT_FALSE(voice().keep(2, take(220), pageText()));
    EXPECT_TRUE(rt::Log::instance().contains("the previous recording stays"));
    EXPECT_EQ(voice().recordingPath(2), (storage / "recordings" / "Page2-999999.mp3").string());
}

TEST_F(OurVoiceControllerTest, DeletingRemovesEveryRecordingAndTheVoiceFallsBack) {
    startApp();
    for (int page : {1, 4, 10}) ASSERT_TRUE(voice().keep(page, take(220), pageText()));
    voice().setIsOurVoiceChosen(true);
    SettingController::instance().saveConfigXML();
    EXPECT_NE(readFile(settingsPath()).find("<OurVoice>true</OurVoice>"), std::string::npos);
    EXPECT_EQ(voice().recordedPages(), 3);

    EXPECT_TRUE(voice().deleteAll());
    EXPECT_TRUE(files().empty());
    EXPECT_EQ(voice().recordedPages(), 0);
    EXPECT_FALSE(voice().isOurVoiceChosen());
    EXPECT_FALSE(voice().useOurVoice());
    EXPECT_NE(readFile(settingsPath()).find("<OurVoice>false</OurVoice>"), std::string::npos);
    // The choice is read back at the next start.
    voice().setIsOurVoiceChosen(true);
    SettingController::instance().saveConfigXML();
    voice().setIsOurVoiceChosen(false);
    SettingController::instance().loadConfigXML();
    EXPECT_TRUE(voice().isOurVoiceChosen());
}
