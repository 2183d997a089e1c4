#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Reading and writing whole files. Paths go through AppFolders::resolve
// ("app:/..." and relative paths are in the install folder). Every write is
// an atomic replace: the data goes to a temporary file beside the target,
// is flushed to disk and renamed over it, so a crash or a full disk leaves
// either the old file or the new one, never a mixture. A write killed
// midway leaves its temporary (".NAME.tmp-XXXXXX"); the first write into a
// folder in a run removes such stale temporaries there: those older than a
// minute whose writer's lock is gone, so no live writer of this or another
// process loses its file. Files in the storage folder are made for the user
// alone (0600), others 0644. Failures return false or nothing and are
// logged; they never throw.
class FileSystem {
public:
    using Bytes = std::vector<std::uint8_t>;

    // UTF-8 text; a leading byte-order mark is skipped.
    static std::optional<std::string> readText(const std::string& path);
    static std::optional<Bytes> readBytes(const std::string& path);
    // Missing parent folders are made.
    static bool writeText(const std::string& path, std::string_view text);
    static bool writeBytes(const std::string& path, const Bytes& bytes);
    // Adds the text at the end of the file (made when missing), whole or not
    // at all: a write that fails midway (a full disk) is cut off again. Not
    // logged: appends come often, so the caller says a failure once. With
    // rotateAt > 0 a file that has reached that many bytes is first renamed
    // to PATH.1 (replacing the older copy), so a log keeps a bounded size.
    static bool appendText(const std::string& path, std::string_view text, std::uintmax_t rotateAt = 0);
    // Renames a file or folder to the next free "PATH" + suffix + number
    // (1, 2, ...; the highest is the newest) and, with keep > 0, deletes the
    // oldest such copies beyond keep. The new name, or empty on failure.
    static std::string moveAside(const std::string& path, const std::string& suffix, int keep = 0);
    // True when the file is gone afterwards (also when it never existed).
    static bool remove(const std::string& path);
    // Copying a file onto itself succeeds and changes nothing.
    static bool copy(const std::string& from, const std::string& to, bool overwrite = true);
    static bool exists(const std::string& path);
    static bool makeFolders(const std::string& path);
};

} // namespace rt
