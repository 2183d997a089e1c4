#pragma once

#include <string>
#include <vector>

namespace content {

// What each page's scene script asks of its text: the event units it waits
// for, and how far apart they must be so that a segment started at one event
// has finished before the script waits for the next.
class PageScriptDemands {
public:
    struct Event {
        std::string name;
        // Seconds of narration since the previous event (for the first one: since
        // the narration began) at least/at most; 0 means no bound.
        double minGap = 0;
        double maxGap = 0;
    };

    // "Page1" .. "Page10"; throws std::out_of_range for another name.
    static const std::vector<Event>& forPage(const std::string& pageName);
    static std::vector<std::string> eventNames(const std::string& pageName);
    static std::vector<std::string> pageNames();

    // Empty when the times keep the bounds, else the first broken one in words
    // (its index into eventTimes in *badEvent).
    static std::string checkTiming(const std::string& pageName, const std::vector<double>& eventTimes, std::size_t* badEvent = nullptr);
};

} // namespace content
