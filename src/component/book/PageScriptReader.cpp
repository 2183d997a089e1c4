/*
 * Turns the JSON text of the page scripts into PageVO objects keyed by page name, all or nothing.
 * read parses the text and hands each page to pageFrom, whose small helpers check the form of a
 * value before taking it and throw a Fault if it is wrong. read catches the Fault and reports it
 * with the page's number. copyScript later carries the script values from one PageVO to another.
 */
#include "component/book/PageScriptReader.h"
#include "runtime/io/JsonText.h"

using nlohmann::json;

namespace {

// Thrown by the helpers and caught in read, so they can return plain values without passing errors
// along.
struct Fault {
    std::string reason;
};

// A missing list counts as empty, while another missing field is a fault. A key that is present
// with null is a fault even for a list. The key is tested first because indexing a const json by
// an absent key is undefined.
const json& field(const json& page, const char* key, json::value_t type) {
    static const json emptyList = json::array();
    if (!page.contains(key)) {
        if (type == json::value_t::array) return emptyList;
        throw Fault{std::string("no \"") + key + "\""};
    }
    const json& v = page[key];
    if (v.type() != type) throw Fault{std::string("\"") + key + "\" is not of its form"};
    return v;
}

std::string text(const json& v, const std::string& what) {
    if (!v.is_string()) throw Fault{what + " is not a text"};
    return v.get<std::string>();
}

int frame(const json& v, const std::string& what) {
    // The integer test comes first, as get on a non-number throws the library's own exception,
    // which read does not catch. The upper limit keeps the value within an int, and 5.0 is refused
    // because it is not stored as an integer.
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000000)
        throw Fault{what + " is not a frame number"};
    return static_cast<int>(v.get<long long>());
}

// The list's order is kept, because Page pairs interactiveSounds with interactiveObjects by
// position.
std::vector<std::string> names(const json& page, const char* key) {
    std::vector<std::string> out;
    for (const auto& v : field(page, key, json::value_t::array)) out.push_back(text(v, key));
    return out;
}

// A rule: a list of exactly n elements.
const json& rule(const json& v, size_t n, const char* key) {
    if (!v.is_array() || v.size() != n) throw Fault{std::string("a rule of \"") + key + "\" is not of its form"};
    return v;
}

ScriptEntryVO entry(const json& v, size_t step) {
    const std::string where = "animation step " + std::to_string(step);
    if (!v.is_array() || v.empty()) throw Fault{where + " is not a list"};
    ScriptEntryVO e;
    e.name = text(v[0], where);
    // A number in second place with at least four elements marks a clip step. A name with only two
    // numbers is not one: it falls through to the branches below and is refused there. The fifth
    // element, the sound, may be left out.
    if (v.size() >= 4 && v[1].is_number()) {
        if (v.size() > 5) throw Fault{where + " has too many elements"};
        e.isClip = true;
        e.startFrame = frame(v[1], where + "'s start");
        e.finishFrame = frame(v[2], where + "'s finish");
        e.mode = text(v[3], where + "'s mode");
        if (v.size() == 5) e.sound = text(v[4], where + "'s sound");
        return e;
    }
    if (e.name == ScriptEntryVO::VISIBILITY) {
        if (v.size() != 3 || !v[2].is_boolean()) throw Fault{where + ": visibility takes an object and true or false"};
        e.argument = text(v[1], where);
        e.visible = v[2].get<bool>();
    } else if (e.name == ScriptEntryVO::DELAY) {
        if (v.size() != 2) throw Fault{where + ": delay takes a time"};
        // An integer or a text is accepted and kept as text, so 500 becomes "500"; 1.5 is refused.
        e.argument = v[1].is_number_integer() ? std::to_string(v[1].get<long long>()) : text(v[1], where);
    } else if (v.size() == 2) {
        e.argument = text(v[1], where);
    } else if (v.size() > 2) {
        throw Fault{where + " has too many elements"};
    }
    return e;
}

PageVO pageFrom(const json& p) {
    PageVO page;
    page.setName(text(field(p, "name", json::value_t::string), "name"));
    page.setTextAlign(text(field(p, "textAlign", json::value_t::string), "textAlign"));
    // A missing point arrives here as the empty list and fails the size test, so this field is
    // required although it is a list.
    const json& point = field(p, "pullImagePoint", json::value_t::array);
    if (point.size() != 2 || !point[0].is_number() || !point[1].is_number()) throw Fault{"pullImagePoint is not (x, y)"};
    page.setPullImagePoint({point[0].get<double>(), point[1].get<double>()});
    page.setInteractiveObjects(names(p, "interactiveObjects"));
    page.setInteractiveSounds(names(p, "interactiveSounds"));
    page.setOnePLayedObjects(names(p, "onePLayedObjects"));
    page.setNotClickedObjects(names(p, "notClickedObjects"));
    std::vector<HideRuleVO> hide;
    // Braces evaluate left to right, so rule has checked the length before r[1] is read. The other
    // two-element rules rely on the same order.
    for (const auto& r : field(p, "hiddenObjects", json::value_t::array))
        hide.push_back({text(rule(r, 2, "hiddenObjects")[0], "hiddenObjects"), text(r[1], "hiddenObjects")});
    page.setHiddenObjects(std::move(hide));
    std::vector<ToggleRuleVO> toggles;
    for (const auto& r : field(p, "toggleIntercticeObjects", json::value_t::array)) {
        ToggleRuleVO t{text(rule(r, 2, "toggleIntercticeObjects")[0], "toggleIntercticeObjects"), text(r[1], "a toggle state")};
        // Page::tapObject treats any state other than "0" as switched on, so other texts are
        // stopped here.
        if (t.state != "0" && t.state != "1") throw Fault{"a toggle state is not \"0\" or \"1\""};
        toggles.push_back(std::move(t));
    }
    page.setToggleIntercticeObjects(std::move(toggles));
    std::vector<DragRuleVO> drags;
    for (const auto& r : field(p, "dragAndDropObject", json::value_t::array))
        drags.push_back({text(rule(r, 2, "dragAndDropObject")[0], "dragAndDropObject"), text(r[1], "dragAndDropObject")});
    page.setDragAndDropObject(std::move(drags));
    std::vector<DependencyRuleVO> deps;
    for (const auto& r : field(p, "dependedClips", json::value_t::array)) {
        rule(r, 4, "dependedClips");
        deps.push_back({text(r[0], "dependedClips"), text(r[1], "dependedClips"), frame(r[2], "a dependency's start"),
                        frame(r[3], "a dependency's end")});
    }
    page.setDependedClips(std::move(deps));
    std::vector<ScriptEntryVO> entries;
    // Steps are numbered from 1 in messages: the size is read before the new entry is added.
    for (const auto& v : field(p, "animationClips", json::value_t::array)) entries.push_back(entry(v, entries.size() + 1));
    page.setAnimationClips(std::move(entries));
    return page;
}

} // namespace

bool PageScriptReader::read(const std::string& source, std::map<std::string, PageVO>& pages, std::string& error) {
    auto doc = rt::JsonText::parse(source);
    if (!doc || !doc->is_object() || !doc->contains("pages") || !(*doc)["pages"].is_array()) {
        error = "not a JSON object with a list \"pages\"";
        return false;
    }
    // Filled apart from the caller's map, which is replaced only when all pages are good; after a
    // failure pages is unchanged.
    std::map<std::string, PageVO> read;
    size_t index = 0;
    for (const auto& p : (*doc)["pages"]) {
        ++index;
        try {
            if (!p.is_object()) throw Fault{"not an object"};
            PageVO page = pageFrom(p);
            // Copied first, because the page is moved into the map by the next statement and the
            // message for a duplicate still needs the name.
            const std::string name = page.name();
            if (!read.emplace(name, std::move(page)).second) throw Fault{"a second page named " + name};
        } catch (const Fault& f) {
            // The count starts at 1, so a third page without a name gives: page 3: no "name".
            error = "page " + std::to_string(index) + ": " + f.reason;
            return false;
        }
    }
    pages = std::move(read);
    return true;
}

// Copies what pageFrom reads except the name, and leaves the target's other members as they are. A
// field added to pageFrom has to be added here too.
void PageScriptReader::copyScript(const PageVO& from, PageVO& to) {
    to.setTextAlign(from.textAlign());
    to.setPullImagePoint(from.pullImagePoint());
    to.setInteractiveObjects(from.interactiveObjects());
    to.setInteractiveSounds(from.interactiveSounds());
    to.setHiddenObjects(from.hiddenObjects());
    to.setOnePLayedObjects(from.onePLayedObjects());
    to.setNotClickedObjects(from.notClickedObjects());
    to.setToggleIntercticeObjects(from.toggleIntercticeObjects());
    to.setDragAndDropObject(from.dragAndDropObject());
    to.setDependedClips(from.dependedClips());
    to.setAnimationClips(from.animationClips());
}
