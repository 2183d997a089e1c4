// clip_check: checks timeline clip documents and reports every fault as
// "file:line: reason"; exits 1 when it found any.
//
//   clip_check [--require TABLE]... FILE_OR_FOLDER...
//
// A folder is searched for *.clip.json. A requirement table lists, one per
// line, "clip object frames" that must exist (object "." is the clip itself,
// "pig1.arm" a part of a nested clip; frames like 1,12-24; '#' comments).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include "ClipChecker.h"

int main(int argc, char** argv) {
    ClipChecker checker;
    std::vector<std::string> tables, inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--require" && i + 1 < argc) tables.push_back(argv[++i]);
        else if (a == "--help" || a == "-h") {
            std::puts("usage: clip_check [--require TABLE]... FILE_OR_FOLDER...");
            return 0;
        } else inputs.push_back(a);
    }
    if (inputs.empty() && tables.empty()) {
        std::fputs("usage: clip_check [--require TABLE]... FILE_OR_FOLDER...\n", stderr);
        return 2;
    }
    for (const auto& in : inputs) {
        std::error_code ec;
        if (std::filesystem::is_directory(in, ec)) checker.checkFolder(in);
        else checker.checkFile(in);
    }
    for (const auto& t : tables) checker.readRequirements(t);
    checker.checkRequirements();
    auto findings = checker.findings();
    std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    for (const auto& f : findings) std::printf("%s:%d: %s\n", f.file.c_str(), f.line, f.reason.c_str());
    std::printf("%d clip documents checked, %zu faults\n", checker.filesChecked(), checker.findings().size());
    return checker.findings().empty() ? 0 : 1;
}
