#pragma once

// Categories of the Google Analytics events.
class GoogleAnalyticsEventType {
public:
    static constexpr const char* APPLICATION = "App";
    static constexpr const char* NAVIGATION = "Navigation";
    static constexpr const char* PURCHASES = "Purchase";
};
