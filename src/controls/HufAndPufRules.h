#pragma once
#include <string>
#include <vector>

// What the blowing game counts and shows: the score a microphone level
// gives, the award a score or a tap count earns, and the wolf's poses, the
// house's collapse and the puffing objects and sounds of pages 6 and 7.
class HufAndPufRules {
public:
    static constexpr int LEVEL_PER_SCORE = 8;
    static constexpr unsigned MAX_SCORE = 12;
    // A score above this (a level of 16 or more) starts a blowing game.
    static constexpr unsigned STARTING_SCORE = 1;
    // A score above this (a level of 72 or more) brings the house down.
    static constexpr unsigned COLLAPSE_SCORE = 8;

    struct PageArt {
        int puffingBase = 0; // the pose of score 0; score n shows base + n
        int collapseFrame = 0;
        std::vector<const char*> puffObjects;
        std::vector<const char*> sounds;
        int waitingFrame() const { return puffingBase - 1; }
        int pose(unsigned score) const { return puffingBase + static_cast<int>(score); }
    };

    // Level 0 to 100 -> score 0 to 12.
    static unsigned scoreOf(int level);
    // Above 8 "excellentAward", above 4 "greatAward", else "goodAward".
    static const char* awardFor(unsigned score);
    // Page 6's art for "Page6", page 7's for any other page.
    static const PageArt& artOf(const std::string& pageName);
};
