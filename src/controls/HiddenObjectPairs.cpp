/*
 * Finds which pair two object names form and turns the found flags into the counter's text.
 */
#include "controls/HiddenObjectPairs.h"

const std::array<HiddenObjectPairs::Pair, HiddenObjectPairs::PAIR_COUNT>& HiddenObjectPairs::pairs() {
    // The names are also the clip names the activity looks up in its scene, so the two must agree.
    // A pair's position here is its index in the found flags.
    static const std::array<Pair, PAIR_COUNT> list{{{"statuya", "pig1"},
                                                    {"zvonok", "book"},
                                                    {"lamp", "ball"},
                                                    {"drova", "door"},
                                                    {"kryshka", "wolfnatrube"},
                                                    {"tortilla", "kotel"}}};
    return list;
}

int HiddenObjectPairs::pairOf(const std::string& a, const std::string& b) {
    for (int i = 0; i < PAIR_COUNT; ++i) {
        const Pair& p = pairs()[static_cast<size_t>(i)];
        // "ball" with "lamp" gives 2, as does "lamp" with "ball"; a name with itself gives
        // NOT_A_PAIR.
        if ((a == p.object && b == p.partner) || (a == p.partner && b == p.object)) return i;
    }
    return NOT_A_PAIR;
}

int HiddenObjectPairs::foundCount() const {
    int n = 0;
    for (bool f : m_found) n += f;
    return n;
}

std::string HiddenObjectPairs::counterText() const {
    return std::to_string(foundCount()) + "/" + std::to_string(PAIR_COUNT) + " were detected";
}
