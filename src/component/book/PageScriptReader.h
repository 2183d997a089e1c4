#pragma once
#include <map>
#include <string>
#include "vo/PageVO.h"

// Reads the page script data (assets/data/pageScripts.json): per page name,
// the cloud's placement, the interactive objects with their sounds and
// rules, and the animation command list. A text that is not of the form is
// refused whole, with the reason, so no page runs half a script.
class PageScriptReader {
public:
    static constexpr const char* DATA_PATH = "app:/assets/data/pageScripts.json";

    // Page name to a record holding its script data (no clips, no cloud picture).
    static bool read(const std::string& text, std::map<std::string, PageVO>& pages, std::string& error);
    // Copies the script data of one record into another.
    static void copyScript(const PageVO& from, PageVO& to);
};
