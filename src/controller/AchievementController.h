#pragma once
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>
#include "runtime/core/SharedInstance.h"

// Achievement posts and the achievements section of the settings file.
// Reading the whole book alone in "Read myself" is remembered, once, and
// shows the share screen; an activity award's share posts at once, every
// time, and is never saved.
class AchievementController {
public:
    // What an activity's share tells: the award image name ("puzzleGold")
    // and, for a puzzle, its pieces ("9").
    struct Details {
        std::string awardImage;
        std::string puzzlePieces;
    };

    static AchievementController& instance() { return rt::SharedInstance<AchievementController>::get(); }

    // A document whose root is the "Achievements" element: one child per id
    // that has an entry, holding its value as text.
    pugi::xml_document createAchiviementsXML() const;
    // Every id takes the text of the child named by it in the given
    // "Achievements" elements (the first found), or empty.
    void parseAchiviementsXML(const std::vector<pugi::xml_node>& achievements);

    const std::vector<std::string>& ids() const { return m_ids; }

    // Saves the id as "true" and writes the settings file, unless it is
    // "true" already; whether it was new.
    bool saveAchievement(const std::string& id);
    // A moment of achievement: composes the share and posts it, or shows
    // the share screen; nothing when the moment does not count.
    void checkAchievement(const std::string& id, const std::optional<Details>& details = std::nullopt);

    static std::string SHARE_IMAGE_BASE_URL();

private:
    friend class rt::SharedInstance<AchievementController>;
    AchievementController();
    std::vector<std::string> m_ids;
};
