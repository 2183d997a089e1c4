#pragma once
#include <map>
#include <string>
#include "runtime/core/SharedInstance.h"

// The achievements reached ("true" or empty, by id; an id has no entry
// until it is read or saved) and the pending Facebook post.
class AchievementVO {
public:
    static AchievementVO& instance() { return rt::SharedInstance<AchievementVO>::get(); }

    bool hasValue(const std::string& id) const { return m_values.count(id) > 0; }
    std::string value(const std::string& id) const {
        auto it = m_values.find(id);
        return it == m_values.end() ? std::string() : it->second;
    }
    void setValue(const std::string& id, const std::string& value) { m_values[id] = value; }

    std::string messageTitle;
    std::string messageDescription;
    std::string messageImageURL;

private:
    friend class rt::SharedInstance<AchievementVO>;
    AchievementVO() = default;
    std::map<std::string, std::string> m_values;
};
