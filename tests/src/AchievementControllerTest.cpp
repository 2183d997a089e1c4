/*
 * Checks what earns a share, what the post says and what is kept in the settings file. Reading
 * alone is granted from the last page and remembered in the file, so it is offered once; the
 * activities' shares are posted at once and leave the file as it was. The tests prepare the
 * settings or the scripted Facebook first, then start the app, then compare the pending post, the
 * file and the share screen. Loops that need a new app for each case call TearDown and SetUp
 * themselves.
 */
#include <gtest/gtest.h>
#include "ShareFixture.h"
#include "enum/ActivityEnum.h"
#include "enum/BookPlayMode.h"

namespace {
// The achievements go in as raw XML. An empty string leaves the element out altogether, which is
// how a file without any achievements is tried.
std::string settingsWith(const std::string& achievements) {
    return "<Settings><MaleVoice>false</MaleVoice><MusicEnabled>true</MusicEnabled>"
           "<RememberFaceBookLogin>true</RememberFaceBookLogin>" +
           achievements + "</Settings>";
}
} // namespace

class AchievementControllerTest : public ShareFixture {};

TEST_F(AchievementControllerTest, ReadingAloneIsRememberedOnceAndOtherModesGrantNothing) {
    struct Case {
        const char* stored;
        const char* mode;
        bool granted;
    };
    const Case cases[] = {
        {"<Achievements/>", BookPlayMode::READ_MYSELF, true},
        {"", BookPlayMode::READ_MYSELF, true},
        {"<Achievements><ReadMyself>true</ReadMyself></Achievements>", BookPlayMode::READ_MYSELF, false},
        {"<Achievements/>", BookPlayMode::AUTOPLAY, false},
        {"<Achievements/>", BookPlayMode::LISTEN_AND_PLAY, false},
        {"<Achievements><ReadMyself>true</ReadMyself></Achievements>", BookPlayMode::AUTOPLAY, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " " + c.mode);
        // Written before the start, so that the app comes up with these achievements.
        writeSettings(settingsWith(c.stored));
        startApp();
        // Read after the start, which may itself add entries for the ids. The later comparison
        // then shows just what the last page wrote.
        const std::string before = readFile(settingsPath());
        showLastPage(c.mode);
        EXPECT_EQ(shareScreen().visible(), c.granted);
        if (c.granted) {
            EXPECT_EQ(pending(), "Children grow so fast! | My child has just read the story Bramblewick all alone! | "
                                 "https://images.example/store_img/Tandrel");
            const std::string file = readFile(settingsPath());
            EXPECT_NE(file.find("<ReadMyself>true</ReadMyself>"), std::string::npos) << file;
            for (const char* id : {"<PuffStriker />", "<Puzzles />", "<SmartDetective />"})
                EXPECT_NE(file.find(id), std::string::npos) << "every id has an entry after a start: " << id;
            // Hidden by hand, so that if it is visible after the second visit, that visit must
            // have raised it.
            shareScreen().setVisible(false);
            leaveLastPage();
            showLastPage(c.mode);
            EXPECT_FALSE(shareScreen().visible()) << "once only";
        } else {
            EXPECT_EQ(readFile(settingsPath()), before) << "nothing written";
            // Three empty parts with the separators between them: no post was composed.
            EXPECT_EQ(pending(), " |  | ");
        }
        TearDown();
        SetUp();
    }
}

TEST_F(AchievementControllerTest, ActivitySharesComposeTheirPostsAndAreNeverSaved) {
    auto& facebook = scriptedFacebook(true);
    startApp();
    auto& achievements = AchievementController::instance();
    struct Case {
        const char* id;
        AchievementController::Details details;
        const char* post;
    };
    const Case cases[] = {
        {"PuffStriker", {"puffSilver", ""},
         "Didn't know my child is so strong! | My child is the best at huffing like a wolf! | "
         "https://images.example/store_img/Tandrel?img_id=puffSilver"},
        {"Puzzles", {"puzzleGold", "9"},
         "My child is getting smarter every day! | My child has just done a 9-piece digital puzzle! | "
         "https://images.example/store_img/Tandrel?img_id=puzzleGold"},
        {"SmartDetective", {"smartGold", ""},
         "My child is getting smarter every day! | My child has found all misplaced objects in record time! | "
         "https://images.example/store_img/Tandrel?img_id=smartGold"},
    };
    const std::string file = readFile(settingsPath());
    // Counts the requests expected so far. Each case shares twice with details, so the total goes
    // 2, 4, 6, and the call without details must leave it there.
    size_t posts = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        achievements.checkAchievement(c.id, c.details);
        EXPECT_EQ(pending(), c.post);
        EXPECT_EQ(facebook.requests.size(), ++posts) << "posted at once";
        achievements.checkAchievement(c.id, c.details);
        EXPECT_EQ(facebook.requests.size(), ++posts) << "every share posts again";
        achievements.checkAchievement(c.id);
        EXPECT_EQ(facebook.requests.size(), posts) << "no details, no share";
        EXPECT_EQ(pending(), c.post);
        EXPECT_EQ(AchievementVO::instance().value(c.id), "");
    }
    EXPECT_EQ(readFile(settingsPath()), file) << "an award's share is not saved";
    EXPECT_FALSE(shareScreen().visible());
}

TEST_F(AchievementControllerTest, TheShareScreenShowsTheLastActivitysWords) {
    startApp();
    auto& screen = shareScreen();
    EXPECT_EQ(AchievementVO::instance().faceBookPage.lock().get(), &screen);
    // Looks the picture up anew on each call, so it follows every change of activity below.
    const auto words = [&] { return screen.textImg()->source()->origin(); };
    EXPECT_NE(words().find("_facebookBookText.svg"), std::string::npos) << words();
    struct Case {
        const char* kind;
        const char* picture;
    };
    // The order matters: BOOK comes straight after PUZZLE and is expected to leave the puzzle
    // words standing, so it is no picture of its own that is tested there.
    for (auto c : {Case{ActivityEnum::PUZZLE, "_facebookPuzzlesText.svg"},
                   Case{ActivityEnum::BOOK, "_facebookPuzzlesText.svg"},
                   Case{ActivityEnum::HUF_AND_PUF, "_facebookPuffingText.svg"},
                   Case{ActivityEnum::HIDDEN_OBJECTS, "_facebookSmartDetectiveText.svg"}}) {
        screen.setFacebookActivityType(c.kind);
        EXPECT_NE(words().find(c.picture), std::string::npos) << c.kind << ": " << words();
    }
    // The loop ended on another activity, so the puzzle is set again. Showing the last page must
    // then keep its words and not go back to the book's.
    screen.setFacebookActivityType(ActivityEnum::PUZZLE);
    showLastPage(BookPlayMode::READ_MYSELF);
    EXPECT_TRUE(screen.visible());
    EXPECT_NE(words().find("_facebookPuzzlesText.svg"), std::string::npos);
}

TEST_F(AchievementControllerTest, TheShareScreenFitsTheWindowAndItsBarSitsUnderTheBubble) {
    struct Case {
        int w, h;
        const char* bg;
        const char* main;
    };
    // Only 1024x768 is not 8:5. There the main picture fits the width, 1024 / 1.6 = 640 high with
    // 64 left above, while the background fills the height, 768 x 1.6 = 1228.8 wide, and hangs
    // over by about 102 on each side.
    for (auto c : {Case{1280, 800, "0,0 1280x800", "0,0 1280x800"}, Case{1024, 768, "-102,0 1229x768", "0,64 1024x640"},
                   Case{2560, 1600, "0,0 2560x1600", "0,0 2560x1600"}}) {
        SCOPED_TRACE(std::to_string(c.w));
        HomeScreensFixture::startApp(c.w, c.h);
        auto& screen = shareScreen();
        screen.setVisible(true);
        // Lays the screen out at once, so the places read below belong to the visible state
        // without any time passing.
        app->validateNow();
        EXPECT_EQ(placeOf(*screen.bgImage()), c.bg);
        EXPECT_EQ(placeOf(*screen.facebookMain()), c.main);
        const auto bubble = screen.congrBubbleContainer()->boundsIn(nullptr);
        const auto bar = screen.facebookBar()->boundsIn(nullptr);
        EXPECT_NEAR(bubble.x + bubble.width / 2, bar.x + bar.width / 2, 1) << "the bar is centred under the bubble";
        EXPECT_GT(bar.y, bubble.y + bubble.height);
        TearDown();
        SetUp();
    }
}
