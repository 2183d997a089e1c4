#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

// What each page's script data (assets/data/pageScripts.json) asks of the
// page's clips: every object it names, with every frame it plays, shows or
// watches. Written out as the clip checker's requirement tables, one per
// page, so the tables always say what the data says.
class PageRequirements {
public:
    struct Page {
        std::string name;                                        // "Page1"
        std::map<std::string, std::set<std::string>> objects;    // object -> frame ranges ("1", "116-166")
    };

    // Reads the data file; false with a reason when it cannot be used.
    bool read(const std::string& dataPath, std::string& error);
    const std::vector<Page>& pages() const { return m_pages; }

    // "pageN/PageNScene.clip.json" and "pageN/PageNBG.clip.json" below the clips folder.
    static std::string sceneClip(const Page& page);
    static std::string backgroundClip(const Page& page);
    // The requirement table of a page, its clip paths relative to tableFolder.
    static std::string table(const Page& page, const std::string& clipsFolder, const std::string& tableFolder);
    // "page1.require"
    static std::string tableName(const Page& page);

private:
    std::vector<Page> m_pages;
};
