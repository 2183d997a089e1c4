#pragma once
#include <string>
#include <vector>
#include "runtime/display/PictureSource.h"

// The registry of the art and texts built into the app, every entry by its
// name: the twenty page texts (assets/data/text/NAME.json), single pictures
// and pictures in pairs (assets/images/registry/NAME.svg, or .png). A pair is
// stored as "_" + name and "_" + name + "HD" (the award popup's close button
// as "_ActivityCloseBtn" and "_ActivityCloseHDBtn") and read through its plain
// name, which follows Book's isHD at every call. Pictures are read on first
// use; an entry whose art is not made yet answers an empty picture, and
// missingEntries() lists them ("tandrel --missing-art" prints the list).
class EmbededResources {
public:
    // A picture by its stored name; an empty one when it has no art yet.
    static rt::PictureSourcePtr picture(const std::string& storedName);
    // The bytes of a page text by its name ("PAGE7_F"); empty for an unknown name.
    static const std::string& pageText(const std::string& name);
    // Forgets the page texts read so far (tests change the install folder).
    static void resetForTests();

    // Every stored name: single pictures, both pictures of each pair, page texts.
    static std::vector<std::string> entryNames();
    // The stored names whose file is not in the install folder.
    static std::vector<std::string> missingEntries();
    // The stored names of a pair's standard and large picture.
    static std::string standardName(const std::string& pairName);
    static std::string largeName(const std::string& pairName);

#define TANDREL_SINGLE(name) static rt::PictureSourcePtr name() { return picture(#name); }
#define TANDREL_PAIR(name) static rt::PictureSourcePtr name() { return paired(#name); }
#define TANDREL_TEXT(name) static const std::string& name() { return pageText(#name); }
    TANDREL_SINGLE(largeCloudBitmap)
    TANDREL_SINGLE(Page1TwoTowsCloud)
    TANDREL_SINGLE(Page2TwoTowsCloud)
    TANDREL_SINGLE(Page3TwoTowsCloud)
    TANDREL_SINGLE(Page4TwoTowsCloud)
    TANDREL_SINGLE(Page5TwoTowsCloud)
    TANDREL_SINGLE(Page6TwoTowsCloud)
    TANDREL_SINGLE(Page7TwoTowsCloud)
    TANDREL_SINGLE(Page8TwoTowsCloud)
    TANDREL_SINGLE(Page9TwoTowsCloud)
    TANDREL_SINGLE(Page10TwoTowsCloud)
    TANDREL_SINGLE(playButtonBitmap)
    TANDREL_SINGLE(pauseButtonBitmap)
    TANDREL_SINGLE(hideBitmap)
    TANDREL_SINGLE(showBitmap)
    TANDREL_SINGLE(lastPageBitmap)
    TANDREL_SINGLE(NEXT_PAGE_ARROW)
    TANDREL_SINGLE(PREV_PAGE_ARROW)
    TANDREL_SINGLE(homeImage)
    TANDREL_SINGLE(loadingScreen)
    TANDREL_SINGLE(FIRST_SCREEN_BACKGROUND)
    TANDREL_SINGLE(FIRST_SCREEN_BACKGROUND_HD)
    TANDREL_SINGLE(readMyselfBitmap)
    TANDREL_SINGLE(listenPlayBitmap)
    TANDREL_SINGLE(autoplayBitmap)
    TANDREL_SINGLE(activityBitmap)
    TANDREL_SINGLE(settingsBtn)
    TANDREL_SINGLE(quilvaneFlagBitmap)
    TANDREL_SINGLE(quilvane)
    TANDREL_SINGLE(facebook)
    TANDREL_SINGLE(twitter)
    TANDREL_SINGLE(reteAndReview)
    TANDREL_SINGLE(_MoreAppsBG)
    TANDREL_SINGLE(_MoreAppsClose)
    TANDREL_SINGLE(_MoreAppsHeader)
    TANDREL_SINGLE(_MoreAppsLogo)
    TANDREL_SINGLE(_MoreAppsShadow)
    TANDREL_SINGLE(_MoreAppsWhiteLine)
    TANDREL_SINGLE(_MoreAppsFrontBanner)
    TANDREL_SINGLE(_MoreAppsLastBanner)
    TANDREL_SINGLE(_facebookPuffStrikerIconHD)
    TANDREL_SINGLE(_facebookPuzzleIconHD)
    TANDREL_SINGLE(_facebookSmartDetectiveIconHD)
    TANDREL_SINGLE(_awardPuzzlesBronza)
    TANDREL_SINGLE(_awardPuzzlesSerebro)
    TANDREL_SINGLE(hintSparkle)
    TANDREL_SINGLE(goOnFrame)
    TANDREL_SINGLE(goOnAutoplayMark)
    TANDREL_SINGLE(goOnListenAndPlayMark)
    TANDREL_SINGLE(goOnReadMyselfMark)
    TANDREL_PAIR(ActivityBG)
    TANDREL_PAIR(ActivityHome)
    TANDREL_PAIR(ActivityBack)
    TANDREL_PAIR(Activity1Btn)
    TANDREL_PAIR(Activity2Btn)
    TANDREL_PAIR(Activity3Btn)
    TANDREL_PAIR(ActivitySmartPlayBtn)
    TANDREL_PAIR(PuzzlesSixIcon)
    TANDREL_PAIR(PuzzlesSixIconOn)
    TANDREL_PAIR(PuzzlesNineIcon)
    TANDREL_PAIR(PuzzlesNineIconOn)
    TANDREL_PAIR(PuzzlesFifteenIcon)
    TANDREL_PAIR(PuzzlesFifteenIconOn)
    TANDREL_PAIR(PuzzlesBG)
    TANDREL_PAIR(PuzzleHelpOn)
    TANDREL_PAIR(PuzzleHelpOff)
    TANDREL_PAIR(ActivityPopupGood)
    TANDREL_PAIR(ActivityPopupGreat)
    TANDREL_PAIR(ActivityPopupExcellent)
    TANDREL_PAIR(ActivityShare)
    TANDREL_PAIR(ActivityCloseBtn)
    TANDREL_PAIR(AwardPuffBaby)
    TANDREL_PAIR(AwardPuffTeen)
    TANDREL_PAIR(AwardPuffAdult)
    TANDREL_PAIR(AwardPuzzlesGold)
    TANDREL_PAIR(AwardSmartDetective)
    TANDREL_PAIR(facebookBookIcon)
    TANDREL_PAIR(facebookShareActiveBtn)
    TANDREL_PAIR(facebookSkipBtn)
    TANDREL_PAIR(facebookBookText)
    TANDREL_PAIR(facebookPuffingText)
    TANDREL_PAIR(facebookPuzzlesText)
    TANDREL_PAIR(facebookSmartDetectiveText)
    TANDREL_PAIR(facebookCongr)
    TANDREL_PAIR(facebookLoginBtn)
    TANDREL_PAIR(settingsTemplate)
    TANDREL_PAIR(settingOnBtn)
    TANDREL_PAIR(settingOffBtn)
    TANDREL_PAIR(settingMaleOnBtn)
    TANDREL_PAIR(settingFemaleOnBtn)
    TANDREL_PAIR(closeSettingsBtn)
    TANDREL_PAIR(AppBoosterActiveBtn)
    TANDREL_PAIR(AppBoosterNotActiveBtn)
    TANDREL_PAIR(parentalGateCard)
    TANDREL_PAIR(parentalGateKey)
    TANDREL_PAIR(keepsakeNotice)
    TANDREL_PAIR(keepsakeWebShareBtn)
    TANDREL_TEXT(PAGE1)
    TANDREL_TEXT(PAGE2)
    TANDREL_TEXT(PAGE3)
    TANDREL_TEXT(PAGE4)
    TANDREL_TEXT(PAGE5)
    TANDREL_TEXT(PAGE6)
    TANDREL_TEXT(PAGE7)
    TANDREL_TEXT(PAGE8)
    TANDREL_TEXT(PAGE9)
    TANDREL_TEXT(PAGE10)
    TANDREL_TEXT(PAGE1_F)
    TANDREL_TEXT(PAGE2_F)
    TANDREL_TEXT(PAGE3_F)
    TANDREL_TEXT(PAGE4_F)
    TANDREL_TEXT(PAGE5_F)
    TANDREL_TEXT(PAGE6_F)
    TANDREL_TEXT(PAGE7_F)
    TANDREL_TEXT(PAGE8_F)
    TANDREL_TEXT(PAGE9_F)
    TANDREL_TEXT(PAGE10_F)
    TANDREL_TEXT(PAGE1_SLOW)
    TANDREL_TEXT(PAGE2_SLOW)
    TANDREL_TEXT(PAGE3_SLOW)
    TANDREL_TEXT(PAGE4_SLOW)
    TANDREL_TEXT(PAGE5_SLOW)
    TANDREL_TEXT(PAGE6_SLOW)
    TANDREL_TEXT(PAGE7_SLOW)
    TANDREL_TEXT(PAGE8_SLOW)
    TANDREL_TEXT(PAGE9_SLOW)
    TANDREL_TEXT(PAGE10_SLOW)
    TANDREL_TEXT(PAGE1_F_SLOW)
    TANDREL_TEXT(PAGE2_F_SLOW)
    TANDREL_TEXT(PAGE3_F_SLOW)
    TANDREL_TEXT(PAGE4_F_SLOW)
    TANDREL_TEXT(PAGE5_F_SLOW)
    TANDREL_TEXT(PAGE6_F_SLOW)
    TANDREL_TEXT(PAGE7_F_SLOW)
    TANDREL_TEXT(PAGE8_F_SLOW)
    TANDREL_TEXT(PAGE9_F_SLOW)
    TANDREL_TEXT(PAGE10_F_SLOW)
#undef TANDREL_SINGLE
#undef TANDREL_PAIR
#undef TANDREL_TEXT

    static const std::vector<std::string>& SINGLE_NAMES();
    static const std::vector<std::string>& PAIR_NAMES();
    static const std::vector<std::string>& TEXT_NAMES();

private:
    static rt::PictureSourcePtr paired(const std::string& pairName);
};
