#pragma once

// The award levels of a finished activity.
class AwardType {
public:
    static constexpr const char* GOOD_AWARD = "goodAward";
    static constexpr const char* GREAT_AWARD = "greatAward";
    static constexpr const char* EXCELLENT_AWARD = "excellentAward";
};
