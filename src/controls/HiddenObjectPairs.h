#pragma once
#include <array>
#include <string>

// The six mixed-up pairs of the room, in their fixed order, and which of
// them the child has found. Two objects make a pair in either order.
class HiddenObjectPairs {
public:
    static constexpr int PAIR_COUNT = 6;
    static constexpr int NOT_A_PAIR = -1;

    struct Pair {
        const char* object;
        const char* partner;
    };
    static const std::array<Pair, PAIR_COUNT>& pairs();

    // The pair's index (0 to 5) that the two objects make, in either order,
    // or NOT_A_PAIR.
    static int pairOf(const std::string& a, const std::string& b);

    void setFound(int pair) { m_found[static_cast<size_t>(pair)] = true; }
    bool isFound(int pair) const { return m_found[static_cast<size_t>(pair)]; }
    int foundCount() const;
    bool allFound() const { return foundCount() == PAIR_COUNT; }
    void clear() { m_found.fill(false); }
    // "2/6 were detected".
    std::string counterText() const;

private:
    std::array<bool, PAIR_COUNT> m_found{};
};
