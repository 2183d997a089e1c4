#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>
#include "runtime/display/ClipDocument.h"

// Checks timeline clip documents: every fault of the format (unknown fields,
// frames outside the clip, missing pictures and nested clips, bad values),
// and a table of requirements: objects that must exist in a clip and the
// frames they must have (the page scripts and activities add theirs).
class ClipChecker {
public:
    struct Finding {
        std::string file;
        int line;
        std::string reason;
    };
    // "clip object frames": object is a path of child names ("pig1" or
    // "pig1.arm"; "." the clip itself); frames like "1,12-24".
    struct Requirement {
        std::string clip;
        std::string object;
        std::vector<int> frames;
        std::string file; // where it was written, for the report
        int line = 0;
    };

    // Checks one document and, once each, the nested clips it uses.
    void checkFile(const std::string& path);
    // Every *.clip.json below a folder.
    void checkFolder(const std::string& folder);
    // Reads a requirement table; faults in it are findings too.
    void readRequirements(const std::string& tablePath);
    void require(Requirement r) { m_requirements.push_back(std::move(r)); }
    // Checks the requirements against the documents (after the files).
    void checkRequirements();

    const std::vector<Finding>& findings() const { return m_findings; }
    int filesChecked() const { return static_cast<int>(m_checked.size()); }

    static bool parseFrames(const std::string& text, std::vector<int>& frames);

private:
    const rt::ClipDocument* document(const std::string& path);
    void add(const std::string& file, int line, const std::string& reason) { m_findings.push_back({file, line, reason}); }

    std::map<std::string, rt::ClipDocument> m_docs;
    std::set<std::string> m_checked;
    std::vector<Requirement> m_requirements;
    std::vector<Finding> m_findings;
};
