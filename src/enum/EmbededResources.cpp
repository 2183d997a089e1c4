/*
 * Turns registry names into files and loads them, pictures through the picture library and page
 * texts through a cache kept here. A pair's plain name is first turned into its standard or large
 * stored name, according to Book's isHD. The three name lists drive entryNames and missingEntries,
 * and the text list also decides which names pageText will read. Picture loading does not consult
 * the lists, so they have to be kept in step with the accessors in the header by hand.
 */
#include "enum/EmbededResources.h"
#include <map>
#include "component/book/Book.h"
#include "runtime/display/PictureLibrary.h"
#include "runtime/io/FileSystem.h"

namespace {

const char* const PICTURE_FOLDER = "app:/assets/images/registry/";
const char* const TEXT_FOLDER = "app:/assets/data/text/";

// The file of a stored picture: its SVG, else its PNG; the SVG's path when neither exists.
std::string pictureFile(const std::string& storedName) {
    // The SVG wins when both files exist. Its path is also the answer when neither does, so a
    // caller always gets a path and has to test for the file itself.
    const std::string svg = PICTURE_FOLDER + storedName + ".svg";
    if (rt::FileSystem::exists(svg)) return svg;
    const std::string png = PICTURE_FOLDER + storedName + ".png";
    return rt::FileSystem::exists(png) ? png : svg;
}

// Page texts read so far, by name.
std::map<std::string, std::string>& textCache() {
    // A map keeps references to its elements valid while others are added, which lets pageText
    // hand out references into it.
    static std::map<std::string, std::string> texts;
    return texts;
}

} // namespace

// Stored names exactly as on disk, including any leading underscore. A picture left out here still
// loads through its accessor, but missingEntries would not report it.
const std::vector<std::string>& EmbededResources::SINGLE_NAMES() {
    static const std::vector<std::string> names = {
        "largeCloudBitmap", "Page1TwoTowsCloud", "Page2TwoTowsCloud", "Page3TwoTowsCloud",
        "Page4TwoTowsCloud", "Page5TwoTowsCloud", "Page6TwoTowsCloud", "Page7TwoTowsCloud",
        "Page8TwoTowsCloud", "Page9TwoTowsCloud", "Page10TwoTowsCloud", "playButtonBitmap",
        "pauseButtonBitmap", "hideBitmap", "showBitmap", "lastPageBitmap",
        "NEXT_PAGE_ARROW", "PREV_PAGE_ARROW", "homeImage", "loadingScreen",
        "FIRST_SCREEN_BACKGROUND", "FIRST_SCREEN_BACKGROUND_HD", "readMyselfBitmap", "listenPlayBitmap",
        "autoplayBitmap", "activityBitmap", "settingsBtn", "quilvaneFlagBitmap",
        "quilvane", "facebook", "twitter", "reteAndReview",
        "_MoreAppsBG", "_MoreAppsClose", "_MoreAppsHeader", "_MoreAppsLogo",
        "_MoreAppsShadow", "_MoreAppsWhiteLine", "_MoreAppsFrontBanner", "_MoreAppsLastBanner",
        "_facebookPuffStrikerIconHD", "_facebookPuzzleIconHD", "_facebookSmartDetectiveIconHD", "_awardPuzzlesBronza",
        "_awardPuzzlesSerebro", "hintSparkle", "goOnFrame", "goOnAutoplayMark",
        "goOnListenAndPlayMark", "goOnReadMyselfMark"};
    return names;
}

// Plain names, without the underscore or HD; entryNames expands each into its two stored names.
const std::vector<std::string>& EmbededResources::PAIR_NAMES() {
    static const std::vector<std::string> names = {
        "ActivityBG", "ActivityHome", "ActivityBack", "Activity1Btn",
        "Activity2Btn", "Activity3Btn", "ActivitySmartPlayBtn", "PuzzlesSixIcon",
        "PuzzlesSixIconOn", "PuzzlesNineIcon", "PuzzlesNineIconOn", "PuzzlesFifteenIcon",
        "PuzzlesFifteenIconOn", "PuzzlesBG", "PuzzleHelpOn", "PuzzleHelpOff",
        "ActivityPopupGood", "ActivityPopupGreat", "ActivityPopupExcellent", "ActivityShare",
        "ActivityCloseBtn", "AwardPuffBaby", "AwardPuffTeen", "AwardPuffAdult",
        "AwardPuzzlesGold", "AwardSmartDetective", "facebookBookIcon", "facebookShareActiveBtn",
        "facebookSkipBtn", "facebookBookText", "facebookPuffingText", "facebookPuzzlesText",
        "facebookSmartDetectiveText", "facebookCongr", "facebookLoginBtn", "settingsTemplate",
        "settingOnBtn", "settingOffBtn", "settingMaleOnBtn", "settingFemaleOnBtn",
        "closeSettingsBtn", "AppBoosterActiveBtn", "AppBoosterNotActiveBtn",
        "parentalGateCard", "parentalGateKey", "keepsakeNotice", "keepsakeWebShareBtn"};
    return names;
}

// pageText answers empty for a name not listed here, even if its file exists. Every name must
// start with PAGE, since missingEntries tells texts from pictures by that prefix.
const std::vector<std::string>& EmbededResources::TEXT_NAMES() {
    static const std::vector<std::string> names = {
        "PAGE1", "PAGE2", "PAGE3", "PAGE4",
        "PAGE5", "PAGE6", "PAGE7", "PAGE8",
        "PAGE9", "PAGE10", "PAGE1_F", "PAGE2_F",
        "PAGE3_F", "PAGE4_F", "PAGE5_F", "PAGE6_F",
        "PAGE7_F", "PAGE8_F", "PAGE9_F", "PAGE10_F",
        "PAGE1_SLOW", "PAGE2_SLOW", "PAGE3_SLOW", "PAGE4_SLOW",
        "PAGE5_SLOW", "PAGE6_SLOW", "PAGE7_SLOW", "PAGE8_SLOW",
        "PAGE9_SLOW", "PAGE10_SLOW", "PAGE1_F_SLOW", "PAGE2_F_SLOW",
        "PAGE3_F_SLOW", "PAGE4_F_SLOW", "PAGE5_F_SLOW", "PAGE6_F_SLOW",
        "PAGE7_F_SLOW", "PAGE8_F_SLOW", "PAGE9_F_SLOW", "PAGE10_F_SLOW"};
    return names;
}

rt::PictureSourcePtr EmbededResources::picture(const std::string& storedName) {
    return rt::PictureLibrary::instance().load(pictureFile(storedName));
}

std::string EmbededResources::standardName(const std::string& pairName) { return "_" + pairName; }

std::string EmbededResources::largeName(const std::string& pairName) {
    // The one pair stored under irregular names.
    if (pairName == "ActivityCloseBtn") return "_ActivityCloseHDBtn";
    // PuzzlesBG gives _PuzzlesBGHD.
    return "_" + pairName + "HD";
}

rt::PictureSourcePtr EmbededResources::paired(const std::string& pairName) {
    // isHD is asked on each call and the choice is not kept, so a change of mode takes effect at
    // the next request.
    return picture(Book::instance().isHD() ? largeName(pairName) : standardName(pairName));
}

// The reference points into the cache, or to one static empty string for an unknown name. A cached
// one stays valid until resetForTests clears the map.
const std::string& EmbededResources::pageText(const std::string& name) {
    auto& texts = textCache();
    static const std::string none;
    if (auto it = texts.find(name); it != texts.end()) return it->second;
    bool known = false;
    for (const auto& n : TEXT_NAMES()) known = known || n == name;
    // Checked before the read, so an unknown name neither touches the disk nor adds a cache entry.
    if (!known) return none;
    auto bytes = rt::FileSystem::readText(TEXT_FOLDER + name + ".json");
    // A failed read is cached as an empty text, so later calls answer empty without trying the
    // file again until the cache is reset.
    return texts.emplace(name, bytes.value_or(std::string())).first->second;
}

// Invalidates the references pageText has returned from the cache; they must not be used
// afterwards.
void EmbededResources::resetForTests() { textCache().clear(); }

// Order is singles, then each pair as standard and large, then texts; missingEntries reports in
// the same order.
std::vector<std::string> EmbededResources::entryNames() {
    std::vector<std::string> names = SINGLE_NAMES();
    for (const auto& p : PAIR_NAMES()) {
        names.push_back(standardName(p));
        names.push_back(largeName(p));
    }
    names.insert(names.end(), TEXT_NAMES().begin(), TEXT_NAMES().end());
    return names;
}

std::vector<std::string> EmbededResources::missingEntries() {
    std::vector<std::string> missing;
    for (const auto& name : entryNames()) {
        // True only when the name begins with PAGE in capitals: PAGE7_F is a text, while
        // Page1TwoTowsCloud goes the picture way.
        const bool isText = name.rfind("PAGE", 0) == 0;
        const std::string file = isText ? TEXT_FOLDER + name + ".json" : pictureFile(name);
        // For a picture this fails only when both the SVG and the PNG are absent, because
        // pictureFile then returns the SVG path that does not exist.
        if (!rt::FileSystem::exists(file)) missing.push_back(name);
    }
    return missing;
}
