#pragma once

// The award pictures' ids, as the share post names them to the image host.
// No award leads to PUZZLE_SILVER or PUZZLE_BRONZE; they stay in the vocabulary.
class AwardImageType {
public:
    static constexpr const char* SMART_GOLD = "smartGold";
    static constexpr const char* PUFF_BRONZE = "puffBronze";
    static constexpr const char* PUFF_SILVER = "puffSilver";
    static constexpr const char* PUFF_GOLD = "puffGold";
    static constexpr const char* PUZZLE_GOLD = "puzzleGold";
    static constexpr const char* PUZZLE_SILVER = "puzzleSilver";
    static constexpr const char* PUZZLE_BRONZE = "puzzleBronze";
};
