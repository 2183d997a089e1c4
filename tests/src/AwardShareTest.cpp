/*
 * Brings a finished puzzle to its award popup, presses the share button and checks what comes out
 * past the parental gate: a keepsake picture with prepared words, or a Facebook request when the
 * scripted Facebook is installed. finishPuzzle needs the app started first, since it opens the
 * activity view and drives the backend's virtual time. The number of pieces passed to it travels
 * through the completed award into the shared sentence.
 */
#include <gtest/gtest.h>
#include "ShareFixture.h"
#include <filesystem>
#include "controls/ActivityPage.h"
#include "enum/ActivityEnum.h"
#include "enum/AwardType.h"
#include "popup/ActivityCongratulationPopup.h"
#include "popup/KeepsakeNotice.h"
#include "runtime/ui/Rect.h"
#include "views/ActivityCatalog.h"
#include "views/ActivityView.h"

namespace fs = std::filesystem;

namespace {
// A puzzle that the test finishes.
class FinishedPuzzle : public ActivityPage {
public:
    FinishedPuzzle() { setContent({std::make_shared<rt::Rect>(rt::Color::rgb(0x336699))}); }
    void finish(const std::string& pieces) { sendActivityCompleted(AwardType::EXCELLENT_AWARD, pieces); }
    // Counts on top of the base behaviour, so a test can tell that the puzzle was started over
    // after the popup closed.
    void refreshActivity() override {
        ActivityPage::refreshActivity();
        ++refreshes;
    }
    int refreshes = 0;
};
} // namespace

// The award popup's share button: behind the parental gate, it shares the award.
class AwardShareTest : public ShareFixture {
protected:
    // The page maker is registered before the view opens, and puzzle is filled only when the tap
    // on the button has the page made, so finish must come after that tap. The later 400 ms let
    // the popup appear.
    void finishPuzzle(const std::string& pieces) {
        ActivityCatalog::instance().setPage(ActivityEnum::PUZZLE, [this] {
            puzzle = std::make_shared<FinishedPuzzle>();
            return puzzle;
        });
        ViewController::instance().setView(ViewEnum::ACTIVITY);
        backend->advanceMs(500);
        tapOn(*view().btnPuzzle());
        backend->advanceMs(50);
        puzzle->finish(pieces);
        backend->advanceMs(400);
        ASSERT_TRUE(view().popup());
    }
    ActivityView& view() { return *ViewController::instance().activityView(); }
    std::shared_ptr<FinishedPuzzle> puzzle;
};

TEST_F(AwardShareTest, OnTheDesktopTheShareMakesTheAwardsKeepsakeOncePastTheGate) {
    startApp();
    finishPuzzle("9");
    EXPECT_NE(shareScreen().textImg()->source()->origin().find("_facebookPuzzlesText"), std::string::npos)
        << "choosing the puzzle chose the share screen's words";
    auto popup = view().popup();
    tapOn(*popup->shareFacebookBtn());
    ASSERT_TRUE(ParentalGate::shown());
    ParentalGate::shown()->close();
    // Closing the gate without an answer must leave the same popup object in place, so its button
    // can be pressed again below.
    EXPECT_EQ(view().popup(), popup) << "a child stopped at the gate keeps the award";
    EXPECT_FALSE(fs::exists(storage / "Pictures"));

    tapThroughGate(*popup->shareFacebookBtn());
    EXPECT_EQ(pending(), "My child is getting smarter every day! | My child has just done a 9-piece digital puzzle! | "
                         "https://images.example/store_img/Tandrel?img_id=puzzleGold");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(storage / "Pictures")) names.push_back(e.path().filename().string());
    ASSERT_EQ(names.size(), 1u);
    // The picture's name has a changing part before " puzzleGold.png", so only the ending is
    // looked for, while the count above makes sure one picture was made.
    EXPECT_NE(names[0].find(" puzzleGold.png"), std::string::npos) << names[0];
    ASSERT_TRUE(KeepsakeNotice::shown());
    EXPECT_FALSE(view().popup()) << "shared, the popup closes";
    EXPECT_EQ(puzzle->refreshes, 1) << "and the puzzle starts over";
}

TEST_F(AwardShareTest, WithFacebookTheSharePostsTheAward) {
    // Installed before startApp, so the app finds Facebook there from its start.
    auto& fb = scriptedFacebook(true);
    startApp();
    finishPuzzle("15");
    tapThroughGate(*view().popup()->shareFacebookBtn());
    ASSERT_EQ(fb.requests.size(), 1u);
    EXPECT_EQ(fb.requests[0].parameters["name"], "My child has just done a 15-piece digital puzzle!");
    EXPECT_FALSE(fs::exists(storage / "Pictures")) << "no keepsake where Facebook posts";
}
