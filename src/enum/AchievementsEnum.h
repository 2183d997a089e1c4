/*
 * Keeps the ids as members of one shared object, so they are read through instance(), and a change
 * to one is seen by every reader.
 */
#pragma once
#include <string>
#include "runtime/core/SharedInstance.h"

// The achievement ids.
class AchievementsEnum {
public:
    static AchievementsEnum& instance() { return rt::SharedInstance<AchievementsEnum>::get(); }

    std::string READ_MYSELF = "ReadMyself";
    std::string PUFF_STRIKER = "PuffStriker";
    std::string PUZZLES = "Puzzles";
    std::string SMART_DETECTIVE = "SmartDetective";

private:
    friend class rt::SharedInstance<AchievementsEnum>;
    AchievementsEnum() = default;
};
