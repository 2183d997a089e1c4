#include "PageScriptDemands.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace content {

namespace {

// Segment lengths at 24 frames a second, rounded up a little. The first event
// of pages 2 and 5 comes after segments that run from the page's start; the
// narration starts one second after the page, so that second is subtracted.
const std::map<std::string, std::vector<PageScriptDemands::Event>>& table()
{
    static const std::map<std::string, std::vector<PageScriptDemands::Event>> t = {
        // The greeting holds the reading; after the second event the reading waits
        // for 290 frames of play, which must outlast the narration between them.
        {"Page1", {{"start", 0, 0}, {"start", 0, 12.0}, {"page1wolf", 0, 0}}},
        // 115 + 38 + 60 frames before the script waits.
        {"Page2", {{"start", 7.9, 0}}},
        {"Page3", {{"start", 1.2, 0}}},
        // Two sighs of 18 frames, then 94 frames of bricklaying.
        {"Page4", {{"start", 0, 0}, {"start", 0.8, 0}, {"start", 0.8, 0}, {"start", 4.0, 0}}},
        // 8 + 3 * 47 frames of jumping, then 61 frames of fright.
        {"Page5", {{"start", 5.3, 0}, {"start", 2.6, 0}}},
        // 116 frames of puffing, 42 + 60 of peeking, 116 of puffing.
        {"Page6", {{"start", 0, 0}, {"start", 4.9, 0}, {"start", 4.3, 0}, {"start", 4.9, 0}, {"sniffrunaway", 0, 0}}},
        // 115 + 38 + 62 frames, then 115 frames of puffing.
        {"Page7", {{"start", 0, 0}, {"start", 9.0, 0}, {"start", 4.9, 0}, {"sniffsnuffrunaway", 0, 0}}},
        // 116 + 20 frames, 116 frames, then 279 frames of the postbox spinning.
        {"Page8", {{"start", 0, 0}, {"start", 5.7, 0}, {"start", 4.9, 0}, {"start", 11.7, 0}}},
        // 32 frames, 25 frames, 49 + 23 frames.
        {"Page9", {{"start", 0, 0}, {"start", 1.4, 0}, {"start", 1.1, 0}, {"start", 3.1, 0}}},
        {"Page10", {}},
    };
    return t;
}

} // namespace

const std::vector<PageScriptDemands::Event>& PageScriptDemands::forPage(const std::string& pageName)
{
    return table().at(pageName);
}

std::vector<std::string> PageScriptDemands::eventNames(const std::string& pageName)
{
    std::vector<std::string> names;
    for (const auto& e : forPage(pageName)) {
        names.push_back(e.name);
    }
    return names;
}

std::vector<std::string> PageScriptDemands::pageNames()
{
    std::vector<std::string> names;
    for (int i = 1; i <= 10; ++i) {
        names.push_back("Page" + std::to_string(i));
    }
    return names;
}

std::string PageScriptDemands::checkTiming(const std::string& pageName, const std::vector<double>& eventTimes, std::size_t* badEvent)
{
    const auto& events = forPage(pageName);
    double previous = 0;
    for (std::size_t i = 0; i < events.size() && i < eventTimes.size(); ++i) {
        const double gap = eventTimes[i] - previous;
        char buf[200];
        if (badEvent) {
            *badEvent = i;
        }
        if (events[i].minGap > 0 && gap < events[i].minGap) {
            std::snprintf(buf, sizeof buf, "event %zu comes %.2f s after the one before; its script needs %.2f s", i + 1, gap, events[i].minGap);
            return buf;
        }
        if (events[i].maxGap > 0 && gap > events[i].maxGap) {
            std::snprintf(buf, sizeof buf, "event %zu comes %.2f s after the one before; its script allows %.2f s", i + 1, gap, events[i].maxGap);
            return buf;
        }
        previous = eventTimes[i];
    }
    return {};
}

} // namespace content
