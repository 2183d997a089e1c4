#pragma once

// The puzzle's three sizes.
class PuzzleType {
public:
    static constexpr const char* LITTLE = "littlePuzzle"; // 6 pieces
    static constexpr const char* MIDDLE = "middlePuzzle"; // 9 pieces
    static constexpr const char* LARGE = "largePuzzle";   // 15 pieces
};
