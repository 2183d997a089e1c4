// The two games played from the cover as a child plays them, by taps at the
// controls' places: Smart detective by its six pairs, Puff-striker without
// a microphone by the control and nine taps on the wolf; each ends in its
// award popup with its award picture.
#include <gtest/gtest.h>
#include "src/HomeScreensFixture.h"
#include "component/book/MainPage.h"
#include "controller/ViewController.h"
#include "controls/HiddenObjectsActivity.h"
#include "controls/HufAndPufActivity.h"
#include "enum/EmbededResources.h"
#include "popup/ActivityCongratulationPopup.h"
#include "views/ActivityView.h"
#include "views/MainHomeView.h"

class ActivityGamesTest : public HomeScreensFixture {
protected:
    ActivityView& openActivities() {
        startApp();
        backend->advanceMs(500); // the cover has faded in
        tapOn(*ViewController::instance().mainHomeView()->mainPage()->btnActivity());
        backend->advanceMs(1000);
        ActivityView& view = *ViewController::instance().activityView();
        EXPECT_STREQ(view.state(), "menu");
        return view;
    }
    // At the middle of what the object draws (a clip's frame may be the whole scene).
    void tapDrawn(const rt::DisplayObject& o) {
        const rt::Bounds b = o.boundsIn(&backend->stage());
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    void expectAward(ActivityView& view, const rt::PictureSourcePtr& picture, const char* imageName) {
        backend->advanceMs(1000);
        ASSERT_TRUE(view.popup());
        EXPECT_EQ(view.popup()->awardImage()->source(), picture);
        EXPECT_EQ(view.popup()->awardImageName(), imageName);
    }
};

TEST_F(ActivityGamesTest, SmartDetectiveByItsSixPairs) {
    ActivityView& view = openActivities();
    tapOn(*view.btnFindHidden());
    backend->advanceMs(8000); // the preview, up to the play button
    auto page = std::dynamic_pointer_cast<HiddenObjectsActivity>(view.selectedPage());
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->btnPlayActivity()->visible());
    tapOn(*page->btnPlayActivity());
    for (const auto& pair : HiddenObjectPairs::pairs()) {
        tapDrawn(*page->scene()->childClip(pair.object));
        backend->advanceMs(300);
        tapDrawn(*page->scene()->childClip(pair.partner));
        backend->advanceMs(300);
    }
    expectAward(view, EmbededResources::AwardSmartDetective(), "smartGold");
}

TEST_F(ActivityGamesTest, PuffStrikerWithoutAMicrophoneByNineTapsOnTheWolf) {
    ActivityView& view = openActivities();
    tapOn(*view.btnWind());
    backend->advanceMs(500);
    auto page = std::dynamic_pointer_cast<HufAndPufActivity>(view.selectedPage());
    ASSERT_TRUE(page);
    ASSERT_FALSE(page->withMicrophone());
    tapOn(*page->readySteady());
    backend->advanceMs(3600);
    // On his body, where he stands before he puffs up (his breath widens him
    // to the right as he does).
    const rt::Bounds b = page->wolf()->boundsIn(&backend->stage());
    for (int i = 0; i < 9; ++i) {
        backend->tap(b.x + b.width / 2, b.y + b.height / 2);
        backend->advanceMs(100);
    }
    backend->advanceMs(1000);
    expectAward(view, EmbededResources::AwardPuffAdult(), "puffGold");
}
