#pragma once
#include <pugixml.hpp>
#include <string>
#include <vector>
#include "runtime/core/SharedInstance.h"

// Achievement posts and the achievements section of the settings file.
// Here: the section; composing posts comes with sharing.
class AchievementController {
public:
    static AchievementController& instance() { return rt::SharedInstance<AchievementController>::get(); }

    // A document whose root is the "Achievements" element: one child per id
    // that has an entry, holding its value as text.
    pugi::xml_document createAchiviementsXML() const;
    // Every id takes the text of the child named by it in the given
    // "Achievements" elements (the first found), or empty.
    void parseAchiviementsXML(const std::vector<pugi::xml_node>& achievements);

    const std::vector<std::string>& ids() const { return m_ids; }

private:
    friend class rt::SharedInstance<AchievementController>;
    AchievementController();
    std::vector<std::string> m_ids;
};
