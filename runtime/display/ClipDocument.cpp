/*
 * Turns the JSON text of a clip into a ClipDocument and notes faults by line instead of stopping
 * at the first one. load() reads the file and hands its text to parse(), which builds the JSON
 * tree and lets the reader copy it into the document field by field. Faulty entries are reported
 * and then skipped or kept without the bad field. checkFiles() is a separate pass that looks on
 * disk for the files the document names, and buildable() tells whether a fatal problem was noted.
 */
#include "runtime/display/ClipDocument.h"
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include "runtime/display/Easing.h"
#include "runtime/display/LineJson.h"
#include "runtime/io/FileSystem.h"

namespace rt {

namespace fs = std::filesystem;

// Walks the parsed JSON into the document, noting every fault with its line.
class ClipDocumentReader {
public:
    explicit ClipDocumentReader(ClipDocument& doc) : m_doc(doc) {}

    void read(const LineJson& root) {
        // With no object at the root there are no fields to look up, so reading ends here. The
        // later fatal faults let it go on, so that one pass reports as much as it can.
        if (!root.isObject()) return m_doc.problem(root.line(), "the document is not a JSON object", true);
        static const std::set<std::string> KNOWN = {"format", "name", "size", "frames", "autoplay",
                                                    "stops", "pictures", "children", "tracks"};
        unknownFields(root, KNOWN, "");
        const LineJson* format = root.find("format");
        if (!format) m_doc.problem(root.line(), "missing \"format\"", true);
        else if (!format->isString() || format->string() != ClipDocument::FORMAT)
            m_doc.problem(format->line(), std::string("\"format\" must be \"") + ClipDocument::FORMAT + "\"", true);

        if (const LineJson* n = root.find("name")) {
            if (n->isString()) m_doc.name = n->string();
            else m_doc.problem(n->line(), "\"name\" must be a string");
        }
        const LineJson* size = root.find("size");
        // The element count is tested before items()[0] and items()[1] are touched, so a short
        // list is reported and never indexed past its end.
        if (!size) m_doc.problem(root.line(), "missing \"size\"", true);
        else if (!size->isArray() || size->items().size() != 2 || !size->items()[0].isNumber() ||
                 !size->items()[1].isNumber() || size->items()[0].number() <= 0 || size->items()[1].number() <= 0)
            m_doc.problem(size->line(), "\"size\" must be [width, height] with both above 0", true);
        else {
            m_doc.width = size->items()[0].number();
            m_doc.height = size->items()[1].number();
        }
        const LineJson* frames = root.find("frames");
        if (!frames) m_doc.problem(root.line(), "missing \"frames\"", true);
        else if (!isFrameNumber(*frames))
            m_doc.problem(frames->line(), "\"frames\" must be a whole number of at least 1", true);
        else m_doc.frames = static_cast<int>(frames->number());

        if (const LineJson* a = root.find("autoplay")) {
            if (a->isBool()) m_doc.autoplay = a->boolean();
            else m_doc.problem(a->line(), "\"autoplay\" must be true or false");
        }
        // The order matters: stops and tracks are checked against the frame count read above,
        // children look up their picture keys, and tracks look up both children and pictures.
        // Moving one of these ahead of what it needs would report valid entries as missing.
        if (const LineJson* s = root.find("stops")) readStops(*s);
        if (const LineJson* p = root.find("pictures")) readPictures(*p);
        if (const LineJson* c = root.find("children")) readChildren(*c);
        if (const LineJson* t = root.find("tracks")) readTracks(*t);
    }

private:
    // The upper limit keeps the later casts to int in range. 24 passes; 0, 24.5 and 10000000 do
    // not.
    static bool isFrameNumber(const LineJson& v) {
        return v.isNumber() && v.number() >= 1 && v.number() == std::floor(v.number()) && v.number() < 1e7;
    }

    // Reports the fault itself, with what as the start of the message, so callers only skip the
    // entry on false.
    bool frameInClip(const LineJson& v, const std::string& what) {
        if (!isFrameNumber(v)) {
            m_doc.problem(v.line(), what + " must be a whole frame number from 1");
            return false;
        }
        // The upper bound applies only once a frame count is known; otherwise a bad "frames" would
        // bring a further problem for each frame number. In a clip of 48 frames, 48 passes and 49
        // is reported.
        if (m_doc.frames > 0 && v.number() > m_doc.frames) {
            m_doc.problem(v.line(), what + " " + std::to_string(static_cast<int>(v.number())) +
                                        " is outside the clip's " + std::to_string(m_doc.frames) + " frames");
            return false;
        }
        return true;
    }

    // Only reports; nothing is removed from the object. A key enters seen only if it is known, so
    // a repeated unknown key is called unknown each time and not a duplicate. where is appended to
    // the message to name the child or track.
    void unknownFields(const LineJson& obj, const std::set<std::string>& known, const std::string& where) {
        std::set<std::string> seen;
        for (const auto& [key, value] : obj.members()) {
            if (!known.count(key)) m_doc.problem(value.line(), "unknown field \"" + key + "\"" + where);
            else if (!seen.insert(key).second) m_doc.problem(value.line(), "field \"" + key + "\" given twice" + where);
        }
    }

    void readStops(const LineJson& s) {
        if (!s.isArray()) return m_doc.problem(s.line(), "\"stops\" must be a list of frame numbers");
        // Good frames are kept in the order written, without sorting or removing repeats.
        for (const auto& item : s.items())
            if (frameInClip(item, "stop frame")) m_doc.stops.push_back(static_cast<int>(item.number()));
    }

    void readPictures(const LineJson& p) {
        if (!p.isObject()) return m_doc.problem(p.line(), "\"pictures\" must be an object of paths");
        for (const auto& [key, value] : p.members()) {
            if (!value.isString() || value.string().empty()) {
                m_doc.problem(value.line(), "picture \"" + key + "\" must be a path");
                continue;
            }
            // The line is stored with the path so that checkFiles() can still point to it once the
            // JSON tree is gone.
            m_doc.pictures[key] = {value.string(), value.line()};
        }
    }

    void readChildren(const LineJson& c) {
        if (!c.isArray()) return m_doc.problem(c.line(), "\"children\" must be a list");
        static const std::set<std::string> KNOWN = {"name", "picture", "clip", "origin"};
        // Names must be unique because tracks find their child by name.
        std::set<std::string> names;
        for (const auto& item : c.items()) {
            if (!item.isObject()) {
                m_doc.problem(item.line(), "a child must be an object");
                continue;
            }
            ClipDocument::Child child;
            child.line = item.line();
            const LineJson* name = item.find("name");
            if (!name || !name->isString() || name->string().empty()) {
                // A nameless child is dropped whole: no track could refer to it, and the messages
                // below need the name.
                m_doc.problem(item.line(), "a child needs a \"name\"");
                continue;
            }
            child.name = name->string();
            const std::string where = " in child \"" + child.name + "\"";
            unknownFields(item, KNOWN, where);
            if (!names.insert(child.name).second) {
                m_doc.problem(item.line(), "child name \"" + child.name + "\" used twice");
                continue;
            }
            const LineJson* picture = item.find("picture");
            const LineJson* clip = item.find("clip");
            // True when both are given or both are absent, since the two tests are then equal.
            if ((picture != nullptr) == (clip != nullptr)) {
                m_doc.problem(item.line(), "child \"" + child.name + "\" needs exactly one of \"picture\" and \"clip\"");
            } else if (picture) {
                if (!picture->isString()) m_doc.problem(picture->line(), "\"picture\" must be a key" + where);
                else if (!m_doc.pictures.count(picture->string()))
                    m_doc.problem(picture->line(), "missing picture \"" + picture->string() + "\"" + where);
                else child.picture = picture->string();
            } else if (!clip->isString() || clip->string().empty()) {
                m_doc.problem(clip->line(), "\"clip\" must be a path" + where);
            } else {
                child.clip = clip->string();
            }
            if (const LineJson* o = item.find("origin")) {
                if (!o->isArray() || o->items().size() != 2 || !o->items()[0].isNumber() || !o->items()[1].isNumber())
                    m_doc.problem(o->line(), "\"origin\" must be [x, y]" + where);
                else {
                    child.originX = o->items()[0].number();
                    child.originY = o->items()[1].number();
                }
            }
            // Reached even when the picture, clip or origin was faulty. The child stays in the
            // list without that field, so a track that names it is not reported as unknown on top
            // of the first problem.
            m_doc.children.push_back(std::move(child));
        }
    }

    void readTracks(const LineJson& t) {
        if (!t.isObject()) return m_doc.problem(t.line(), "\"tracks\" must be an object of keyframe lists");
        static const std::set<std::string> KNOWN = {"frame", "x", "y", "rotation", "scaleX", "scaleY",
                                                    "alpha", "visible", "picture", "ease"};
        for (const auto& [childName, list] : t.members()) {
            // The pointer stays good through the loop because nothing here adds to or removes from
            // the children.
            const ClipDocument::Child* child = m_doc.child(childName);
            if (!child) {
                m_doc.problem(list.line(), "track for unknown child \"" + childName + "\"");
                continue;
            }
            if (!list.isArray()) {
                m_doc.problem(list.line(), "track \"" + childName + "\" must be a list of keyframes");
                continue;
            }
            std::vector<ClipDocument::Keyframe> keys;
            const std::string where = " in track \"" + childName + "\"";
            for (const auto& item : list.items()) {
                if (!item.isObject()) {
                    m_doc.problem(item.line(), "a keyframe must be an object" + where);
                    continue;
                }
                unknownFields(item, KNOWN, where);
                ClipDocument::Keyframe k;
                k.line = item.line();
                const LineJson* frame = item.find("frame");
                if (!frame) {
                    m_doc.problem(item.line(), "a keyframe needs a \"frame\"" + where);
                    continue;
                }
                if (!frameInClip(*frame, "keyframe")) continue;
                k.frame = static_cast<int>(frame->number());
                // Frames must rise strictly, and each is compared with the last one accepted. With
                // 1, 10, 5, 12 the 5 is reported and dropped, while 12 is kept because it follows
                // 10.
                if (!keys.empty() && k.frame <= keys.back().frame) {
                    m_doc.problem(frame->line(), "keyframe " + std::to_string(k.frame) + " is not after keyframe " +
                                                     std::to_string(keys.back().frame) + where);
                    continue;
                }
                // A property that is absent or not a number stays unset, which keeps "not given"
                // apart from a written 0.
                number(item, "x", k.x, where);
                number(item, "y", k.y, where);
                number(item, "rotation", k.rotation, where);
                number(item, "scaleX", k.scaleX, where);
                number(item, "scaleY", k.scaleY, where);
                number(item, "alpha", k.alpha, where);
                // Out of range alpha is reported but still used at the nearest limit: 1.5 becomes
                // 1. The find() below cannot return null, as k.alpha is set only when the field
                // exists.
                if (k.alpha && (*k.alpha < 0 || *k.alpha > 1)) {
                    m_doc.problem(item.find("alpha")->line(), "\"alpha\" must be from 0 to 1" + where);
                    k.alpha = std::clamp(*k.alpha, 0.0, 1.0);
                }
                if (const LineJson* v = item.find("visible")) {
                    if (v->isBool()) k.visible = v->boolean();
                    else m_doc.problem(v->line(), "\"visible\" must be true or false" + where);
                }
                if (const LineJson* p = item.find("picture")) {
                    // Only a child that holds a picture key can switch pictures, and only to a key
                    // listed in "pictures".
                    if (child->picture.empty()) m_doc.problem(p->line(), "\"picture\" on a child that is a clip" + where);
                    else if (!p->isString() || !m_doc.pictures.count(p->string()))
                        m_doc.problem(p->line(), "missing picture \"" + (p->isString() ? p->string() : "?") + "\"" + where);
                    else k.picture = p->string();
                }
                if (const LineJson* e = item.find("ease")) {
                    // An unknown ease is reported and the keyframe keeps the default it was
                    // constructed with.
                    if (e->isString() && (e->string() == "hold" || e->string() == "linear" || e->string() == "in" ||
                                          e->string() == "out" || e->string() == "inOut"))
                        k.ease = e->string();
                    else m_doc.problem(e->line(), "unknown \"ease\"" + where);
                }
                keys.push_back(std::move(k));
            }
            // Stored even when every keyframe was refused, so a track may be an empty list and
            // users of it must allow for that.
            m_doc.tracks[childName] = std::move(keys);
        }
    }

    // Writes out only when the key is present and a number; in the other cases out keeps what it
    // held.
    void number(const LineJson& item, const char* key, std::optional<double>& out, const std::string& where) {
        if (const LineJson* v = item.find(key)) {
            if (v->isNumber()) out = v->number();
            else m_doc.problem(v->line(), std::string("\"") + key + "\" must be a number" + where);
        }
    }

    // The reader fills the caller's document in place and must not outlive it.
    ClipDocument& m_doc;
};

ClipDocument ClipDocument::load(const std::string& path) {
    auto text = FileSystem::readText(path);
    if (!text) {
        ClipDocument doc;
        doc.m_path = path;
        doc.problem(0, "cannot read the file", true);
        return doc;
    }
    return parse(*text, path);
}

ClipDocument ClipDocument::parse(const std::string& text, const std::string& path) {
    ClipDocument doc;
    // Set before any return, so that even a document that failed to parse knows its path;
    // resolve() depends on it.
    doc.m_path = path;
    LineJson root;
    int line = 0;
    std::string error;
    if (!LineJson::parse(text, root, line, error)) {
        doc.problem(line, "not JSON: " + error, true);
        return doc;
    }
    ClipDocumentReader(doc).read(root);
    return doc;
}

// A relative path starts from the folder of the clip file, not from the working directory. In
// "clips/hero.json" the path "../art/a.png" becomes "art/a.png". The tidying is done on the text
// alone, so the file need not exist and symbolic links are not followed.
std::string ClipDocument::resolve(const std::string& written) const {
    fs::path p(written);
    if (p.is_absolute()) return p.lexically_normal().string();
    return (fs::path(m_path).parent_path() / p).lexically_normal().string();
}

// Works on the pictures and children already read, so it belongs after parse(). The error_code
// overload does not throw on a file system error, and a path that cannot be examined counts as
// missing. Each call notes its findings anew.
void ClipDocument::checkFiles() {
    std::error_code ec;
    for (const auto& [key, ref] : pictures)
        if (!fs::is_regular_file(resolve(ref.path), ec))
            problem(ref.line, "missing picture file \"" + ref.path + "\" for \"" + key + "\"");
    for (const auto& c : children)
        if (!c.clip.empty() && !fs::is_regular_file(resolve(c.clip), ec))
            problem(c.line, "missing clip file \"" + c.clip + "\" for child \"" + c.name + "\"");
}

// One fatal problem is enough for false; a document with lesser problems, or none, can be built.
bool ClipDocument::buildable() const {
    for (const auto& p : m_problems)
        if (p.fatal) return false;
    return true;
}

// Returns null for an unknown name. The pointer refers into children, so it must not be kept once
// that list changes.
const ClipDocument::Child* ClipDocument::child(const std::string& childName) const {
    for (const auto& c : children)
        if (c.name == childName) return &c;
    return nullptr;
}

} // namespace rt
