/*
 * Supplies the ids ViewController::setView() takes; its std::string parameter accepts them
 * directly.
 */
#pragma once

// The four top-level views.
class ViewEnum {
public:
    static constexpr const char* COVER = "coverView";
    static constexpr const char* PAGE = "pageView";
    static constexpr const char* LAST = "lastView";
    static constexpr const char* ACTIVITY = "activityView";
};
