/*
 * Fills the shared AchievementVO record with values by id and with the text and picture of the
 * next share. checkAchievement composes the message there, then either posts it through
 * FaceBookController or shows the share screen. The reading award passes through saveAchievement
 * first, which marks it in the record and has SettingController write the settings.
 * createAchiviementsXML and parseAchiviementsXML carry the values between the record and XML, both
 * going by the id list set up in the constructor.
 */
#include "controller/AchievementController.h"
#include "Config.h"
#include "DeploymentSettings.h"
#include "controller/FaceBookController.h"
#include "controller/PlayModeController.h"
#include "controller/SettingController.h"
#include "controls/FacebookScreen.h"
#include "enum/AchievementsEnum.h"
#include "enum/BookPlayMode.h"
#include "runtime/io/XmlText.h"
#include "vo/AchievementVO.h"

AchievementController::AchievementController() {
    auto& ids = AchievementsEnum::instance();
    m_ids = {ids.READ_MYSELF, ids.PUFF_STRIKER, ids.PUZZLES, ids.SMART_DETECTIVE};
}

// An entry with an empty value still gets its element, without text, while an id with no entry
// gets none.
pugi::xml_document AchievementController::createAchiviementsXML() const {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Achievements");
    auto& record = AchievementVO::instance();
    for (const auto& id : m_ids) {
        if (!record.hasValue(id)) continue;
        pugi::xml_node child = root.append_child(id.c_str());
        const std::string value = record.value(id);
        if (!value.empty()) child.text().set(value.c_str());
    }
    return doc;
}

// Overwrites the record for each id. Sections are searched in the order given, and a child that is
// found but has no text still ends the search, so a later section cannot fill it in.
void AchievementController::parseAchiviementsXML(const std::vector<pugi::xml_node>& achievements) {
    auto& record = AchievementVO::instance();
    for (const auto& id : m_ids) {
        std::string value;
        for (const auto& section : achievements) {
            if (pugi::xml_node child = section.child(id.c_str())) {
                value = rt::XmlText::trimmedText(child);
                break;
            }
        }
        record.setValue(id, value);
    }
}

std::string AchievementController::SHARE_IMAGE_BASE_URL() {
    return DeploymentSettings::instance().get(DeploymentSettings::SHARE_IMAGE_BASE_URL);
}

// The record is changed before the settings are written, so the new value is there to be saved.
bool AchievementController::saveAchievement(const std::string& id) {
    auto& record = AchievementVO::instance();
    if (record.value(id) == "true") return false;
    record.setValue(id, "true");
    SettingController::instance().saveConfigXML();
    return true;
}

void AchievementController::checkAchievement(const std::string& id, const std::optional<Details>& details) {
    auto& ids = AchievementsEnum::instance();
    auto& record = AchievementVO::instance();
    const std::string bookPicture = SHARE_IMAGE_BASE_URL() + "store_img/" + Config::instance().APPLICATION_NAME();
    // Reads details without a check, so it may be called only below the test that returns when
    // there are none.
    const auto postAtOnce = [&](const char* title, const std::string& description) {
        record.messageTitle = title;
        record.messageDescription = description;
        record.messageImageURL = bookPicture + "?img_id=" + details->awardImage;
        record.messageImageName = details->awardImage;
        FaceBookController::instance().postFeedFacebook();
    };
    if (id == ids.READ_MYSELF) {
        if (PlayModeController::instance().playMode() != BookPlayMode::READ_MYSELF) return;
        // False on a second reading, which ends the call here and keeps the share screen from
        // coming up again.
        if (!saveAchievement(ids.READ_MYSELF)) return;
        record.messageTitle = "Children grow so fast!";
        record.messageDescription = "My child has just read the story Bramblewick all alone!";
        record.messageImageURL = bookPicture;
        record.messageImageName.clear();
        if (auto screen = record.faceBookPage.lock()) screen->show();
        return;
    }
    if (!details) return;
    if (id == ids.PUFF_STRIKER)
        postAtOnce("Didn't know my child is so strong!", "My child is the best at huffing like a wolf!");
    else if (id == ids.PUZZLES)
        postAtOnce("My child is getting smarter every day!",
                   "My child has just done a " + details->puzzlePieces + "-piece digital puzzle!");
    else if (id == ids.SMART_DETECTIVE)
        postAtOnce("My child is getting smarter every day!", "My child has found all misplaced objects in record time!");
}
