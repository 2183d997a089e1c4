/*
 * Drives the settings popup through the running app with simulated taps and swipes, and compares
 * what the controllers hold, what the settings file says and which switch pictures are drawn. A
 * test starts the app, lets virtual time pass, calls open() and only then touches rows, because
 * the row helpers work on the popup that open() stores. values() and saved() build strings of the
 * same form, so one expected text can be checked against both memory and disk. Deleting the
 * settings file before a gesture turns the next saved() into proof that this very gesture wrote
 * it.
 */
#include <gtest/gtest.h>
#include "HomeScreensFixture.h"
#include "component/book/MainPage.h"
#include "controller/SettingController.h"
#include "controller/ViewController.h"
#include "kar/controllers/TextController.h"
#include "popup/SettingsPopup.h"
#include "runtime/native/ScriptedFacebookExtension.h"
#include "runtime/ui/TransformGestureEvent.h"
#include "views/MainHomeView.h"

// The settings popup opened from the cover, as a reader opens it, on a
// device whose Facebook extension is supported (so all three rows show).
class SettingsPopupTest : public HomeScreensFixture {
protected:
    // The extension is installed before a test calls startApp(), so the app finds it from the
    // start. A test that needs another one installs its own over it, also before startApp().
    void SetUp() override {
        HomeScreensFixture::SetUp();
        rt::FacebookExtension::install(std::make_unique<rt::ScriptedFacebookExtension>());
    }
    // Needs a started app that shows the cover. It can be called again after a restart and then
    // replaces the popup of the earlier run.
    void open() {
        auto& cover = *ViewController::instance().mainHomeView();
        tapOn(*cover.mainPage()->btnSettings());
        popup = cover.settingsPopup();
        ASSERT_TRUE(popup);
        backend->advanceMs(500);
    }
    // The three values as the owners hold them and as the settings file says.
    std::string values() const {
        return std::string("music=") + (SoundController::instance().isMusicEnabled() ? "on" : "off") +
               " voice=" + (TextController::instance().useMaleVoice() ? "male" : "female") +
               " facebook=" + (Config::instance().isRememberFacebookLogin() ? "on" : "off");
    }
    // A value counts as on, or male, only when its element is there with the text true; a missing
    // element reads as off, or female. The form must stay equal to that of values().
    std::string saved() const {
        const std::string xml = readFile(settingsPath());
        auto flag = [&](const std::string& name) {
            return xml.find("<" + name + ">true</" + name + ">") != std::string::npos;
        };
        // Without this line an absent file would read as "music=off voice=female facebook=off" and
        // could pass for a saved state.
        if (xml.empty()) return "no file";
        return std::string("music=") + (flag("MusicEnabled") ? "on" : "off") +
               " voice=" + (flag("MaleVoice") ? "male" : "female") +
               " facebook=" + (flag("RememberFaceBookLogin") ? "on" : "off");
    }
    std::string pictures() const {
        std::string out;
        for (auto row : {SettingsPopup::MUSIC, SettingsPopup::VOICE, SettingsPopup::REMEMBER_FACEBOOK}) {
            const std::string origin = popup->rowPicture(row)->source()->origin();
            // Takes the file name without its first character and stops before "Btn". With the
            // last slash at 5 and "Btn" at 16, it copies 16 - 5 - 2 = 9 characters from position
            // 7, for example "settingOn". "Btn" must not occur earlier in the path, since the
            // first match is used.
            out += (out.empty() ? "" : " ") + origin.substr(origin.rfind('/') + 2, origin.find("Btn") - origin.rfind('/') - 2);
        }
        return out;
    }
    // Sends the gesture straight to the row's group, past the pointer input, so a test can choose
    // an exact offset such as 0 or 1.
    void swipeWithOffset(SettingsPopup::Row row, double offsetX) {
        rt::TransformGestureEvent swipe(rt::TransformGestureEvent::GESTURE_SWIPE, offsetX, 0);
        popup->rowGroup(row)->dispatchEvent(swipe);
    }

    // Null until open() has run. It belongs to the app run it was opened in, so after a restart
    // open() must come before any row is used.
    std::shared_ptr<SettingsPopup> popup;
};

TEST_F(SettingsPopupTest, RowsLieAtTheirFractionsAndShowTheValues) {
    startApp();
    backend->advanceMs(500);
    // Both values are set at their owners before the popup opens, so the pictures checked at the
    // end show that opening reads the current values.
    TextController::instance().setUseMaleVoice(true);
    Config::instance().setIsRememberFacebookLogin(false);
    open();
    // The popup is 1022 x 688 at 129,56: two columns of plates 476 wide, 98
    // high, at the row fractions of the height (less 12 design units, the
    // plate's margin above its switch), the switch 312 units into its plate.
    EXPECT_EQ(placeOf(*popup->rowGroup(SettingsPopup::MUSIC)), "156,242 476x98");
    // The switch starts 463 - 156 = 307 pixels right of its plate: the 312 design units come out
    // at about 0.98 pixels each here.
    EXPECT_EQ(placeOf(*popup->rowPicture(SettingsPopup::MUSIC)), "463,254 157x75");
    EXPECT_EQ(placeOf(*popup->rowGroup(SettingsPopup::VOICE)), "156,400 476x98");
    EXPECT_EQ(placeOf(*popup->rowGroup(SettingsPopup::REMEMBER_FACEBOOK)), "156,551 476x98");
    // The second column starts at 648 and the first ends at 156 + 476 = 632, which leaves 16
    // pixels between them.
    EXPECT_EQ(placeOf(*popup->rowGroup(SettingsPopup::SLOW_NARRATION)), "648,242 476x98");
    EXPECT_EQ(placeOf(*popup->rowGroup(SettingsPopup::HIGHLIGHT)), "648,400 476x98");
    // The popup ends at 56 + 688 = 744. Less 0.019 x 688, about 13, and the button's own 71, that
    // gives a top of 660.
    EXPECT_EQ(placeOf(*popup->closeButton()), "605,660 71x71") << "centred, 0.019 of the height above the bottom";
    EXPECT_EQ(pictures(), "settingOn settingMaleOn settingOff");
}

// Each row says what it is for the parent; the remembered-login row (its
// plate, word and switch) shows only where Facebook is supported.
TEST_F(SettingsPopupTest, RowsSayWhatTheyAreAndTheLoginRowNeedsFacebook) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported);
        auto fake = std::make_unique<rt::ScriptedFacebookExtension>();
        // Must be set before the next line moves the pointer away.
        fake->supported = supported;
        rt::FacebookExtension::install(std::move(fake));
        startApp();
        backend->advanceMs(500);
        open();
        EXPECT_EQ(popup->rowWord(SettingsPopup::MUSIC)->text(), "Music");
        EXPECT_EQ(popup->rowWord(SettingsPopup::VOICE)->text(), "Voice");
        for (auto row : {SettingsPopup::MUSIC, SettingsPopup::VOICE}) EXPECT_TRUE(popup->rowGroup(row)->visible());
        EXPECT_EQ(popup->rowGroup(SettingsPopup::REMEMBER_FACEBOOK)->visible(), supported);
        EXPECT_EQ(popup->rowWord(SettingsPopup::REMEMBER_FACEBOOK)->visible(), supported);
        EXPECT_EQ(popup->getChildByName("rememberFacebookPlate")->visible(), supported);
        // Ending and rebuilding the fixture by hand gives the second pass a fresh app. The SetUp()
        // after the last pass is needed too, because the framework calls TearDown() once more when
        // the body ends.
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsPopupTest, TapsAndSwipesSetTheValuesAndEveryOneIsSaved) {
    startApp();
    backend->advanceMs(500);
    open();
    // The steps build on each other, so a different starting state would make every later
    // expectation meaningless.
    ASSERT_EQ(values(), "music=on voice=female facebook=on");
    struct Step {
        const char* what;
        SettingsPopup::Row row;
        double swipe; // 0: a tap; otherwise a stroke of that many pixels
        const char* values;
        const char* pictures;
    };
    // Order matters: each row lists the full state after its own gesture and all gestures before
    // it.
    const Step steps[] = {
        {"tap music", SettingsPopup::MUSIC, 0, "music=off voice=female facebook=on", "settingOff settingFemaleOn settingOn"},
        {"tap music again", SettingsPopup::MUSIC, 0, "music=on voice=female facebook=on", "settingOn settingFemaleOn settingOn"},
        {"swipe voice right", SettingsPopup::VOICE, 120, "music=on voice=male facebook=on", "settingOn settingMaleOn settingOn"},
        {"swipe voice right again", SettingsPopup::VOICE, 120, "music=on voice=male facebook=on",
         "settingOn settingMaleOn settingOn"},
        {"swipe voice left", SettingsPopup::VOICE, -120, "music=on voice=female facebook=on",
         "settingOn settingFemaleOn settingOn"},
        {"tap facebook", SettingsPopup::REMEMBER_FACEBOOK, 0, "music=on voice=female facebook=off",
         "settingOn settingFemaleOn settingOff"},
        {"swipe music left", SettingsPopup::MUSIC, -120, "music=off voice=female facebook=off",
         "settingOff settingFemaleOn settingOff"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // The second swipe to the right changes no value, so only a newly written file shows that
        // it was saved as well.
        std::filesystem::remove(settingsPath());
        if (s.swipe == 0) tapOn(*popup->rowGroup(s.row));
        else swipeOn(*popup->rowGroup(s.row), s.swipe);
        // If the stroke also counted as a tap, "swipe music left" would switch the music off and
        // straight on again.
        EXPECT_EQ(values(), s.values) << "a swipe is not also a tap";
        EXPECT_EQ(saved(), s.values) << "the whole file is written after every change";
        EXPECT_EQ(pictures(), s.pictures);
    }
    EXPECT_FALSE(musicPlaying());

    // The values come back at the next start.
    rt::SharedInstances::resetAll();
    app.reset();
    startApp();
    EXPECT_EQ(values(), "music=off voice=female facebook=off");
    EXPECT_FALSE(musicPlaying()) << "switched off: the cover stays silent";
}

// The reading rows: the slower reading (off by default) and the highlight
// (on by default) switch their owners, show their value and are saved.
TEST_F(SettingsPopupTest, TheReadingRowsSwitchShowAndSave) {
    startApp();
    backend->advanceMs(500);
    open();
    auto& text = TextController::instance();
    // Any picture other than the "on" one counts as off.
    const auto shown = [&](SettingsPopup::Row row) {
        const std::string origin = popup->rowPicture(row)->source()->origin();
        return origin.find("settingOnBtn") != std::string::npos;
    };
    EXPECT_EQ(popup->rowWord(SettingsPopup::SLOW_NARRATION)->text(), "Read slowly");
    EXPECT_EQ(popup->rowWord(SettingsPopup::HIGHLIGHT)->text(), "Highlight");
    EXPECT_FALSE(shown(SettingsPopup::SLOW_NARRATION));
    EXPECT_TRUE(shown(SettingsPopup::HIGHLIGHT));
    tapOn(*popup->rowGroup(SettingsPopup::SLOW_NARRATION));
    swipeOn(*popup->rowGroup(SettingsPopup::HIGHLIGHT), -120);
    EXPECT_TRUE(text.useSlowNarration());
    EXPECT_FALSE(text.isHighlightEnabled());
    EXPECT_TRUE(shown(SettingsPopup::SLOW_NARRATION));
    EXPECT_FALSE(shown(SettingsPopup::HIGHLIGHT));
    // Looks for the literal elements, so unlike in saved() a missing element fails here even where
    // the value is false.
    const std::string xml = readFile(settingsPath());
    EXPECT_NE(xml.find("<SlowNarration>true</SlowNarration>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<HighlightWords>false</HighlightWords>"), std::string::npos) << xml;
    swipeOn(*popup->rowGroup(SettingsPopup::HIGHLIGHT), 120);
    EXPECT_TRUE(text.isHighlightEnabled());
}

TEST_F(SettingsPopupTest, ASwipeRightOnPlayingMusicKeepsItPlayingAndStillSaves) {
    startApp();
    backend->advanceMs(500);
    open();
    // A copy of the pointer, not a reference, so the later comparison would notice a new channel.
    auto channel = SoundController::instance().channel();
    ASSERT_TRUE(musicPlaying());
    std::filesystem::remove(settingsPath());
    swipeOn(*popup->rowGroup(SettingsPopup::MUSIC), 120);
    EXPECT_EQ(SoundController::instance().channel(), channel) << "not restarted";
    EXPECT_TRUE(musicPlaying());
    EXPECT_EQ(saved(), "music=on voice=female facebook=on");
}

TEST_F(SettingsPopupTest, AnOffsetOfExactlyZeroCountsAsOff) {
    startApp();
    backend->advanceMs(500);
    // Voice starts as female, so it is set to male first; otherwise a zero offset that did nothing
    // would pass unnoticed.
    TextController::instance().setUseMaleVoice(true);
    open();
    swipeWithOffset(SettingsPopup::VOICE, 0);
    swipeWithOffset(SettingsPopup::MUSIC, 0);
    swipeWithOffset(SettingsPopup::REMEMBER_FACEBOOK, 0);
    EXPECT_EQ(values(), "music=off voice=female facebook=off");
    EXPECT_EQ(saved(), "music=off voice=female facebook=off");
    // One unit to the right is enough to switch on: the sign of the offset decides, not its
    // length.
    swipeWithOffset(SettingsPopup::MUSIC, 1);
    EXPECT_TRUE(musicPlaying()) << "switched on from off: the music plays";
}
