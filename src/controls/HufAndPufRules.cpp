/*
 * Turns a microphone level into a score, a score or tap count into an award, and a page name into
 * that page's frames, clip names and sounds.
 */
#include "controls/HufAndPufRules.h"
#include <algorithm>
#include "enum/AwardType.h"

// Clamping comes before the cast, so a negative level gives 0 and not a huge unsigned number. The
// division drops the remainder: 71 gives 8, 72 gives 9.
unsigned HufAndPufRules::scoreOf(int level) {
    return static_cast<unsigned>(std::clamp(level, 0, 100) / LEVEL_PER_SCORE);
}

const char* HufAndPufRules::awardFor(unsigned score) {
    if (score > 8) return AwardType::EXCELLENT_AWARD;
    if (score > 4) return AwardType::GREAT_AWARD;
    return AwardType::GOOD_AWARD;
}

const HufAndPufRules::PageArt& HufAndPufRules::artOf(const std::string& pageName) {
    static const PageArt page6{232, 43, {"house", "chuchelo"},
                               {"assets/sound/animation/Pindlet p6 - 1 - sniff.mp3",
                                "assets/sound/animation/Pindlet p6 - 2 - scarecrow.mp3"}};
    static const PageArt page7{270, 39, {"house", "kacheli", "owl"},
                               {"assets/sound/animation/Pindlet p7 - 1 - pigsInDaHouse.mp3",
                                "assets/sound/animation/Pindlet p7 - 4 - owl.mp3",
                                "assets/sound/animation/Pindlet p7 - 3 - rubberSeeSaw.mp3"}};
    return pageName == "Page6" ? page6 : page7;
}
