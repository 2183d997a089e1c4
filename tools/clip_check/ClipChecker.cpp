/*
 * Collects faults in clip documents and unmet requirements as findings, going on to the next item
 * after each. File checks follow nested clips through a work list, while requirement checks walk a
 * dotted object path from clip to clip. Both take documents from one cache keyed by normalized
 * path, so a clip used in many places is loaded once. Requirements must be in the list before
 * checkRequirements runs.
 */
#include "ClipChecker.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Works on the text alone: "a/./b/../c" becomes "a/c", but a relative and an absolute spelling of
// one file stay different keys.
std::string normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }
} // namespace

// The pointer stays valid while later calls load more documents, since map entries do not move;
// checkRequirements relies on this.
const rt::ClipDocument* ClipChecker::document(const std::string& path) {
    const std::string key = normal(path);
    auto it = m_docs.find(key);
    if (it == m_docs.end()) it = m_docs.emplace(key, rt::ClipDocument::load(key)).first;
    return &it->second;
}

void ClipChecker::checkFile(const std::string& path) {
    std::vector<std::string> pending{normal(path)};
    while (!pending.empty()) {
        const std::string file = pending.back();
        pending.pop_back();
        // Ends the loop when clips refer to each other, and reports a shared clip once.
        if (!m_checked.insert(file).second) continue;
        // A copy, so what checkFiles changes stays out of the cached document.
        rt::ClipDocument doc = *document(file);
        doc.checkFiles();
        for (const auto& p : doc.problems()) add(file, p.line, p.reason);
        for (const auto& c : doc.children) {
            if (c.clip.empty()) continue;
            const std::string nested = doc.resolve(c.clip);
            std::error_code ec;
            if (fs::is_regular_file(nested, ec)) pending.push_back(nested);
        }
    }
}

void ClipChecker::checkFolder(const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The suffix has 10 characters, so a file named just ".clip.json" is passed over.
        if (it->is_regular_file() && name.size() > 10 && name.ends_with(".clip.json")) files.push_back(it->path().string());
    }
    // Files found before the error are still checked below.
    if (ec) add(folder, 0, "cannot read the folder");
    // Directory order is unspecified; sorting keeps the report repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) checkFile(f);
}

// Appends to frames, so "1,12-14" adds 1, 12, 13, 14. Pass an empty vector, and ignore its
// contents after false: earlier parts may already be in it.
bool ClipChecker::parseFrames(const std::string& text, std::vector<int>& frames) {
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        try {
            size_t dash = part.find('-');
            size_t used = 0;
            if (dash == std::string::npos) {
                int f = std::stoi(part, &used);
                if (used != part.size() || f < 1) return false;
                frames.push_back(f);
            } else {
                int a = std::stoi(part.substr(0, dash), &used);
                if (used != dash) return false;
                const std::string rest = part.substr(dash + 1);
                int b = std::stoi(rest, &used);
                // Testing a and b first keeps b - a from overflowing; the cap bounds the memory
                // one range can take.
                if (used != rest.size() || a < 1 || b < a || b - a > 100000) return false;
                for (int f = a; f <= b; ++f) frames.push_back(f);
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    return !frames.empty();
}

void ClipChecker::readRequirements(const std::string& tablePath) {
    std::ifstream in(tablePath);
    if (!in) return add(tablePath, 0, "cannot read the requirement table");
    std::string line;
    int number = 0;
    const fs::path base = fs::path(tablePath).parent_path();
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::stringstream words(line);
        Requirement r;
        std::string frames, extra;
        if (!(words >> r.clip)) continue;
        if (!(words >> r.object >> frames) || (words >> extra) || !parseFrames(frames, r.frames)) {
            add(tablePath, number, "expected: clip object frames (like 1,12-24)");
            continue;
        }
        // Relative clips count from the table's folder, not the working directory.
        r.clip = fs::path(r.clip).is_absolute() ? r.clip : (base / r.clip).string();
        r.file = tablePath;
        r.line = number;
        m_requirements.push_back(std::move(r));
    }
}

void ClipChecker::checkRequirements() {
    for (const auto& r : m_requirements) {
        const std::string where = r.file.empty() ? r.clip : r.file;
        const rt::ClipDocument* doc = document(r.clip);
        if (!doc->buildable()) {
            add(where, r.line, "clip \"" + r.clip + "\" cannot be read");
            continue;
        }
        // Walk the object path through nested clips.
        std::string rest = r.object == "." ? "" : r.object;
        int frames = doc->frames;
        bool isClip = true;
        std::string walked = ".";
        while (!rest.empty()) {
            const size_t dot = rest.find('.');
            const std::string name = rest.substr(0, dot);
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
            // For "pig1.arm", pig1 is looked up in the first clip and arm in the clip pig1 names.
            // A picture has no children, so any name after it is reported as missing.
            const rt::ClipDocument::Child* child = isClip && doc ? doc->child(name) : nullptr;
            if (!child) {
                add(where, r.line, "clip \"" + r.clip + "\" has no object \"" + name + "\" in " + walked);
                frames = 0;
                break;
            }
            walked = name;
            if (child->clip.empty()) {
                isClip = false;
                frames = 1; // a picture shows one frame
                continue;
            }
            doc = document(doc->resolve(child->clip));
            frames = doc->buildable() ? doc->frames : 0;
        }
        // Zero means a name was not found or the nested clip is not buildable, so there is no
        // count to compare with.
        if (frames == 0) continue;
        for (int f : r.frames)
            if (f > frames) {
                add(where, r.line, "object \"" + r.object + "\" of \"" + r.clip + "\" has " + std::to_string(frames) +
                                       " frames, not frame " + std::to_string(f));
                // One finding per requirement: 12-24 on a 20-frame clip names only frame 21.
                break;
            }
    }
}
