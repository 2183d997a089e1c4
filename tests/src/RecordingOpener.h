#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "runtime/io/UrlOpener.h"

// Stands in for the desktop's opener while it lives: a script that writes
// every address it is given, one a line, into a file in folder. The real
// opener comes back when it goes.
class RecordingOpener {
public:
    explicit RecordingOpener(const std::filesystem::path& folder) : m_file(folder / "opened.txt") {
        const auto script = folder / "opener.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << m_file.string() << "'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        rt::UrlOpener::instance().setOpener(script.string());
    }
    ~RecordingOpener() { rt::UrlOpener::instance().setOpener(rt::UrlOpener::DEFAULT_OPENER); }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // Every address opened so far, once the openers started have ended.
    std::string addresses() const {
        rt::UrlOpener::instance().waitForOpeners();
        std::ifstream in(m_file);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path m_file;
};
