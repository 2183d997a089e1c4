#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// One timeline clip document (CLIPS.md), parsed and checked. Every fault is
// kept as a problem with its line: the checker reports them all, the loader
// logs them once and builds what it can. Fatal problems (not JSON, wrong
// format, no size or frame count) leave nothing to build.
class ClipDocument {
public:
    static constexpr const char* FORMAT = "tandrel-clip/1";

    struct Problem {
        int line;
        std::string reason;
        bool fatal;
    };
    struct Keyframe {
        int frame = 1;
        std::optional<double> x, y, rotation, scaleX, scaleY, alpha;
        std::optional<bool> visible;
        std::optional<std::string> picture;
        std::string ease = "linear";
        int line = 0;
    };
    struct Child {
        std::string name;
        std::string picture; // a key of pictures, or empty
        std::string clip;    // a nested document's path as written, or empty
        double originX = 0, originY = 0;
        int line = 0;
    };
    struct PictureRef {
        std::string path; // as written
        int line = 0;
    };

    // Reads and checks a file; a missing or unreadable file is a fatal problem.
    static ClipDocument load(const std::string& path);
    static ClipDocument parse(const std::string& text, const std::string& path);

    // Adds a problem for every picture and nested clip whose file does not exist.
    void checkFiles();
    // A path written in the document, taken relative to the document's folder.
    std::string resolve(const std::string& written) const;

    bool buildable() const;
    const std::vector<Problem>& problems() const { return m_problems; }
    const std::string& path() const { return m_path; }

    std::string name;
    double width = 0, height = 0;
    int frames = 0;
    bool autoplay = true;
    std::vector<int> stops;
    std::map<std::string, PictureRef> pictures;
    std::vector<Child> children;
    std::map<std::string, std::vector<Keyframe>> tracks;

    const Child* child(const std::string& childName) const;

private:
    void problem(int line, std::string reason, bool fatal = false) {
        m_problems.push_back({line, std::move(reason), fatal});
    }
    std::string m_path;
    std::vector<Problem> m_problems;

    friend class ClipDocumentReader;
};

} // namespace rt
