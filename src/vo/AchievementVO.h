#pragma once
#include <map>
#include <memory>
#include <string>
#include "runtime/core/SharedInstance.h"

class FacebookScreen;

// The achievements reached ("true" or empty, by id; an id has no entry
// until it is read or saved) and the pending share.
class AchievementVO {
public:
    static AchievementVO& instance() { return rt::SharedInstance<AchievementVO>::get(); }

    bool hasValue(const std::string& id) const { return m_values.count(id) > 0; }
    std::string value(const std::string& id) const {
        auto it = m_values.find(id);
        return it == m_values.end() ? std::string() : it->second;
    }
    void setValue(const std::string& id, const std::string& value) { m_values[id] = value; }

    // The share screen, registered by itself when it is made.
    std::weak_ptr<FacebookScreen> faceBookPage;
    std::string messageTitle;
    std::string messageDescription;
    std::string messageImageURL;
    // The award image name of the pending share ("puzzleGold"), empty for
    // the book's: the desktop's keepsake draws that picture.
    std::string messageImageName;

private:
    friend class rt::SharedInstance<AchievementVO>;
    AchievementVO() = default;
    std::map<std::string, std::string> m_values;
};
