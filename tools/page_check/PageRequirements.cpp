#include "PageRequirements.h"
#include <algorithm>
#include <cctype>
#include <filesystem>
#include "runtime/io/FileSystem.h"
#include "runtime/io/JsonText.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

const std::set<std::string> COMMANDS = {"wait_for_text", "stop_read", "start_read", "visibility", "delay"};

std::string range(long long first, long long last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

bool isFrame(const json& v) { return v.is_number_integer() && v.get<long long>() >= 1; }

// "Page7" -> "page7"
std::string folderOf(const std::string& name) {
    std::string s = name;
    if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    return s;
}

// The names in a list of names, or in the first columns of a list of rules.
bool addNames(const json& page, const char* key, size_t columns, PageRequirements::Page& out, std::string& error) {
    const json& list = page.value(key, json::array());
    if (!list.is_array()) return error = std::string(key) + " is not a list", false;
    for (const auto& item : list) {
        if (columns == 0) {
            if (!item.is_string()) return error = std::string(key) + " holds a value that is not a name", false;
            out.objects[item.get<std::string>()].insert("1");
            continue;
        }
        if (!item.is_array() || item.size() < columns) return error = std::string(key) + " holds a rule of the wrong form", false;
        for (size_t c = 0; c < columns; ++c) {
            if (!item[c].is_string()) return error = std::string(key) + " holds a rule of the wrong form", false;
            out.objects[item[c].get<std::string>()].insert("1");
        }
    }
    return true;
}

} // namespace

bool PageRequirements::read(const std::string& dataPath, std::string& error) {
    m_pages.clear();
    auto text = rt::FileSystem::readText(dataPath);
    if (!text) return error = "cannot read " + dataPath, false;
    auto doc = rt::JsonText::parse(*text);
    if (!doc || !doc->is_object() || !doc->contains("pages") || !(*doc)["pages"].is_array())
        return error = dataPath + " is not a JSON object with a list \"pages\"", false;
    for (const auto& p : (*doc)["pages"]) {
        Page page;
        if (!p.is_object() || !p.value("name", json()).is_string()) return error = "a page without a name", false;
        page.name = p["name"].get<std::string>();
        auto fail = [&](const std::string& why) { return error = page.name + ": " + why, false; };
        std::string why;
        if (!addNames(p, "interactiveObjects", 0, page, why) || !addNames(p, "onePLayedObjects", 0, page, why) ||
            !addNames(p, "notClickedObjects", 0, page, why) || !addNames(p, "hiddenObjects", 2, page, why) ||
            !addNames(p, "dragAndDropObject", 2, page, why))
            return fail(why);
        // A toggled object shows frame 1 (off) and plays from frame 2 (on).
        for (const auto& rule : p.value("toggleIntercticeObjects", json::array())) {
            if (!rule.is_array() || rule.empty() || !rule[0].is_string()) return fail("a toggle rule of the wrong form");
            page.objects[rule[0].get<std::string>()].insert("1-2");
        }
        for (const auto& rule : p.value("dependedClips", json::array())) {
            if (!rule.is_array() || rule.size() != 4 || !rule[0].is_string() || !rule[1].is_string() || !isFrame(rule[2]) ||
                !isFrame(rule[3]) || rule[3].get<long long>() < rule[2].get<long long>())
                return fail("a dependency rule of the wrong form");
            page.objects[rule[0].get<std::string>()].insert("1");
            page.objects[rule[1].get<std::string>()].insert(range(rule[2].get<long long>(), rule[3].get<long long>()));
        }
        int step = 0;
        for (const auto& entry : p.value("animationClips", json::array())) {
            ++step;
            const std::string where = "animation step " + std::to_string(step);
            if (!entry.is_array() || entry.empty() || !entry[0].is_string()) return fail(where + " is not a list beginning with a word");
            const std::string first = entry[0].get<std::string>();
            if (first == "visibility") {
                if (entry.size() != 3 || !entry[1].is_string() || !entry[2].is_boolean()) return fail(where + ": expected [\"visibility\", object, true or false]");
                page.objects[entry[1].get<std::string>()].insert("1");
            } else if (COMMANDS.count(first)) {
                continue;
            } else {
                if (entry.size() < 4 || entry.size() > 5 || !isFrame(entry[1]) || !isFrame(entry[2]) || !entry[3].is_string() ||
                    (entry.size() == 5 && !entry[4].is_string()) || entry[2].get<long long>() < entry[1].get<long long>())
                    return fail(where + ": expected [object, start frame, finish frame, mode, sound?]");
                page.objects[first].insert(range(entry[1].get<long long>(), entry[2].get<long long>()));
            }
        }
        m_pages.push_back(std::move(page));
    }
    return true;
}

std::string PageRequirements::sceneClip(const Page& page) { return folderOf(page.name) + "/" + page.name + "Scene.clip.json"; }
std::string PageRequirements::backgroundClip(const Page& page) { return folderOf(page.name) + "/" + page.name + "BG.clip.json"; }
std::string PageRequirements::tableName(const Page& page) { return folderOf(page.name) + ".require"; }

std::string PageRequirements::table(const Page& page, const std::string& clipsFolder, const std::string& tableFolder) {
    const std::string scene = fs::path(clipsFolder + "/" + sceneClip(page)).lexically_relative(tableFolder).string();
    const std::string background = fs::path(clipsFolder + "/" + backgroundClip(page)).lexically_relative(tableFolder).string();
    const size_t width = std::max(scene.size(), background.size()) + 2;
    auto row = [&](const std::string& clip, const std::string& object, const std::string& frames) {
        std::string line = clip;
        line.resize(width, ' ');
        std::string name = object;
        name.resize(std::max<size_t>(name.size() + 2, 14), ' ');
        return line + name + frames + "\n";
    };
    std::string out = "# " + page.name + ": every object its script and taps use, with every frame they\n"
                      "# play, show or watch. Generated from assets/data/pageScripts.json by\n"
                      "# page_check --write-require; do not edit.\n"
                      "# clip, object, frames\n";
    out += row(scene, ".", "1");
    for (const auto& [object, frames] : page.objects) {
        // In frame order; frame 1 alone only when no range holds it.
        std::vector<std::string> ranges(frames.begin(), frames.end());
        std::stable_sort(ranges.begin(), ranges.end(),
                         [](const std::string& a, const std::string& b) { return std::stoi(a) < std::stoi(b); });
        std::string list;
        for (const auto& f : ranges)
            if (f != "1" || ranges.size() == 1 || std::stoi(ranges[1]) != 1) list += (list.empty() ? "" : ",") + f;
        out += row(scene, object, list);
    }
    out += row(background, ".", "1");
    return out;
}
