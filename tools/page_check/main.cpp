// page_check: which pages' art is complete against the page script data.
//
//   page_check DATA CLIPS [--tables DIR]     check every page, say which are complete
//   page_check DATA CLIPS --write-require DIR write the requirement tables
//
// A page whose scene clip (CLIPS/pageN/PageNScene.clip.json) does not exist
// yet is pending: it is counted and named, never passed. A page with art
// must have every object and frame its script and taps use, in its scene,
// and a background clip. With --tables the tables in DIR must be those the
// data gives. Exits 1 on any fault, 2 on a wrong command line.
#include <cstdio>
#include <filesystem>
#include <string>
#include "../clip_check/ClipChecker.h"
#include "PageRequirements.h"
#include "runtime/io/FileSystem.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fputs("usage: page_check DATA CLIPS [--tables DIR | --write-require DIR]\n", stderr);
    return 2;
}

// Findings of one page with art: the clip documents and the requirements.
size_t checkPage(const PageRequirements::Page& page, const std::string& clips) {
    ClipChecker checker;
    const std::string scene = clips + "/" + PageRequirements::sceneClip(page);
    const std::string background = clips + "/" + PageRequirements::backgroundClip(page);
    checker.checkFile(scene);
    checker.require({background, ".", {1}, "", 0});
    checker.checkFile(background);
    for (const auto& [object, ranges] : page.objects) {
        ClipChecker::Requirement r{scene, object, {}, "", 0};
        for (const auto& f : ranges) ClipChecker::parseFrames(f, r.frames);
        checker.require(std::move(r));
    }
    checker.checkRequirements();
    for (const auto& f : checker.findings())
        std::printf("%s:%d: %s\n", f.file.c_str(), f.line, f.reason.c_str());
    return checker.findings().size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) return usage();
    // Relative to where it is run, not to the install folder.
    auto absolute = [](const char* p) { return fs::absolute(p).lexically_normal().string(); };
    const std::string data = absolute(argv[1]), clips = absolute(argv[2]);
    const std::string option = argc == 5 ? argv[3] : "", folder = argc == 5 ? absolute(argv[4]) : "";
    if (argc == 5 && option != "--tables" && option != "--write-require") return usage();

    PageRequirements requirements;
    std::string error;
    if (!requirements.read(data, error)) {
        std::printf("%s: %s\n", data.c_str(), error.c_str());
        return 1;
    }

    if (option == "--write-require") {
        for (const auto& page : requirements.pages()) {
            const std::string path = folder + "/" + PageRequirements::tableName(page);
            if (!rt::FileSystem::writeText(path, PageRequirements::table(page, clips, folder))) {
                std::printf("%s: cannot be written\n", path.c_str());
                return 1;
            }
        }
        std::printf("%zu requirement tables written to %s\n", requirements.pages().size(), folder.c_str());
        return 0;
    }

    size_t faults = 0;
    int complete = 0, pending = 0;
    for (const auto& page : requirements.pages()) {
        if (option == "--tables") {
            const std::string path = folder + "/" + PageRequirements::tableName(page);
            auto text = rt::FileSystem::readText(path);
            if (!text || *text != PageRequirements::table(page, clips, folder)) {
                std::printf("%s: not what %s asks for; run page_check %s %s --write-require %s\n", path.c_str(),
                            data.c_str(), data.c_str(), clips.c_str(), folder.c_str());
                ++faults;
            }
        }
        std::error_code ec;
        if (!fs::exists(clips + "/" + PageRequirements::sceneClip(page), ec)) {
            std::printf("%s: pending (no art yet)\n", page.name.c_str());
            ++pending;
            continue;
        }
        const size_t found = checkPage(page, clips);
        faults += found;
        if (found == 0) ++complete;
        std::printf("%s: %s\n", page.name.c_str(), found == 0 ? "complete" : (std::to_string(found) + " faults").c_str());
    }
    std::printf("%d of %zu pages complete, %d pending, %zu faults\n", complete, requirements.pages().size(), pending, faults);
    return faults == 0 ? 0 : 1;
}
