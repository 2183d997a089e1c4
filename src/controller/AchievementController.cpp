/*
 * Moves achievement values between the AchievementVO record and the settings XML. The constructor
 * fixes the list of ids, and that one list drives both directions: writing makes an element per
 * recorded id, reading looks the same names up again. The record is shared state, and reading
 * overwrites the value of each listed id.
 */
#include "controller/AchievementController.h"
#include "enum/AchievementsEnum.h"
#include "vo/AchievementVO.h"

namespace {
// Cuts blanks from both ends and leaves inner ones: for "\n 12 " the first kept index is 2, the
// last 3, so substr takes 2 characters. Text of blanks alone gives an empty string.
std::string trimmed(const std::string& s) {
    const char* blanks = " \t\r\n";
    auto a = s.find_first_not_of(blanks);
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(blanks) - a + 1);
}
} // namespace

AchievementController::AchievementController() {
    auto& ids = AchievementsEnum::instance();
    m_ids = {ids.READ_MYSELF, ids.PUFF_STRIKER, ids.PUZZLES, ids.SMART_DETECTIVE};
}

pugi::xml_document AchievementController::createAchiviementsXML() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Achievements");
    auto& record = AchievementVO::instance();
    for (const auto& id : m_ids) {
        if (!record.hasValue(id)) continue;
        pugi::xml_node child = root.append_child(id.c_str());
        const std::string value = record.value(id);
        // A recorded but empty value still leaves its element in place, just without text.
        if (!value.empty()) child.text().set(value.c_str());
    }
    return doc;
}

void AchievementController::parseAchiviementsXML(const std::vector<pugi::xml_node>& achievements) {
    auto& record = AchievementVO::instance();
    for (const auto& id : m_ids) {
        std::string value;
        for (const auto& section : achievements) {
            if (pugi::xml_node child = section.child(id.c_str())) {
                value = trimmed(child.text().get());
                // The first section that has the child wins, even when its text is empty.
                break;
            }
        }
        record.setValue(id, value);
    }
}
