/*
 * Holds no list of recordings: each question scans the folder again through takesOf(), and the
 * file names alone tell which takes exist. The reading side, from hasRecording() to
 * narrationFor(), goes through latestTake() and so sees whole takes only. keep(), takesUsedUp()
 * and deleteAll() work on every numbered take, halves included. The one thing remembered here is
 * the parent's choice, which narrationFor() checks first and deleteAll() clears.
 */
#include "controller/OurVoiceController.h"
#include <filesystem>
#include <map>
#include <regex>
#include <system_error>
#include "controller/SettingController.h"
#include "kar/data/JSONTextParser.h"
#include "runtime/core/Log.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/FileSystem.h"

namespace fs = std::filesystem;

namespace {

// Takes are numbered in at most six digits.
constexpr int LAST_TAKE = 999999;

void fault(const std::string& message) { rt::Log::instance().warn("our voice: " + message); }

bool isPage(int page) { return page >= 1 && page <= OurVoiceController::PAGE_COUNT; }

std::string takeName(int page, int number, const char* extension) {
    return "Page" + std::to_string(page) + "-" + std::to_string(number) + extension;
}

// Every take's number by page, with which of its two files exist.
struct TakeFiles {
    bool voice = false, text = false;
};
// The map is ordered by take number, so its last entry is the highest; callers rely on that.
std::map<int, TakeFiles> takesOf(const fs::path& folder, int page) {
    // Only the names keep writes: no leading zeros, and numbers short enough to read.
    static const std::regex name(R"(Page([1-9]\d?)-([1-9]\d{0,5})\.(mp3|json))");
    std::map<int, TakeFiles> takes;
    std::error_code error;
    // With the error_code forms a missing folder ends the loop at once and gives an empty map
    // instead of an exception.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::smatch m;
        const std::string file = it->path().filename().string();
        // "Page3-12.mp3" is take 12 of page 3, while "Page3-012.mp3" does not match. The pattern's
        // digit limits also keep stoi from overflowing.
        if (!std::regex_match(file, m, name) || std::stoi(m[1]) != page) continue;
        // The first file of a pair creates the entry with both flags false and the second finds
        // it, so the folder's listing order does not matter.
        TakeFiles& take = takes[std::stoi(m[2])];
        (m[3] == "mp3" ? take.voice : take.text) = true;
    }
    return takes;
}

} // namespace

std::string OurVoiceController::folder() {
    return (rt::AppFolders::instance().storageFolder() / FOLDER).string();
}

OurVoiceController::Take OurVoiceController::latestTake(int page) const {
    if (!isPage(page)) return {};
    const auto takes = takesOf(folder(), page);
    for (auto it = takes.rbegin(); it != takes.rend(); ++it) {
        // A half take is passed over: if take 7 has only its voice and take 6 has both files, 6 is
        // the answer.
        if (!it->second.voice || !it->second.text) continue;
        const fs::path base(folder());
        return {it->first, (base / takeName(page, it->first, ".mp3")).string(),
                (base / takeName(page, it->first, ".json")).string()};
    }
    return {};
}

bool OurVoiceController::hasRecording(int page) const { return latestTake(page).number > 0; }

int OurVoiceController::recordedPages() const {
    int count = 0;
    // Each page is a folder scan of its own, so one call scans ten times; useOurVoice() pays this
    // too once our voice is chosen.
    for (int page = 1; page <= PAGE_COUNT; ++page) count += hasRecording(page) ? 1 : 0;
    return count;
}

std::string OurVoiceController::recordingPath(int page) const { return latestTake(page).voice; }

std::shared_ptr<TextPageVO> OurVoiceController::recordingText(int page) const {
    const Take take = latestTake(page);
    // No recording is an ordinary case and stays unlogged; only a take whose text is refused is
    // warned about, once for each path.
    if (take.number == 0) return nullptr;
    const auto bytes = rt::FileSystem::readText(take.text);
    std::string why = "unreadable";
    auto text = bytes ? JSONTextParser::parseBytes(*bytes, &why) : nullptr;
    if (!text) rt::Log::instance().warnOnce("our-voice-text:" + take.text, "our voice: " + take.text + " refused (" + why + "); the page reads in the built-in voice");
    return text;
}

bool OurVoiceController::keep(int page, const std::vector<std::uint8_t>& voiceMp3, const std::string& pageText) {
    if (!isPage(page)) return false;
    const auto takes = takesOf(folder(), page);
    // Half takes count as well, so a new name never meets a leftover: with 4 whole and 5 half, the
    // next is 6.
    const int number = takes.empty() ? 1 : takes.rbegin()->first + 1;
    // A seventh digit would name a file that is never found again, and the older takes would go.
    if (number > LAST_TAKE) {
        fault("page " + std::to_string(page) + " not kept: its takes are numbered up to " + std::to_string(LAST_TAKE) +
              "; the previous recording stays");
        return false;
    }
    const fs::path base(folder());
    const std::string voice = (base / takeName(page, number, ".mp3")).string();
    const std::string text = (base / takeName(page, number, ".json")).string();
    // If the voice fails, the text is not tried. The clean-up names only the new number, so older
    // takes are untouched.
    if (!rt::FileSystem::writeBytes(voice, voiceMp3) || !rt::FileSystem::writeText(text, pageText)) {
        rt::FileSystem::remove(voice);
        rt::FileSystem::remove(text);
        fault("page " + std::to_string(page) + " not kept: it could not be written; the previous recording stays");
        return false;
    }
    // The map was read before the write and lacks the new number, so only older takes go. Should
    // one stay behind, latestTake() still prefers the higher number.
    for (const auto& [older, files] : takes) {
        rt::FileSystem::remove((base / takeName(page, older, ".mp3")).string());
        rt::FileSystem::remove((base / takeName(page, older, ".json")).string());
    }
    return true;
}

bool OurVoiceController::takesUsedUp(int page) const {
    if (!isPage(page)) return false;
    const auto takes = takesOf(folder(), page);
    // The same limit as in keep(), which refuses when the highest number plus one passes
    // LAST_TAKE.
    return !takes.empty() && takes.rbegin()->first >= LAST_TAKE;
}

bool OurVoiceController::deleteAll() {
    bool whole = true;
    for (int page = 1; page <= PAGE_COUNT; ++page)
        for (const auto& [number, files] : takesOf(folder(), page)) {
            const fs::path base(folder());
            // Unlike &&, &= still makes the call after a failure, so one stuck file does not spare
            // the rest.
            whole &= rt::FileSystem::remove((base / takeName(page, number, ".mp3")).string());
            whole &= rt::FileSystem::remove((base / takeName(page, number, ".json")).string());
        }
    if (!whole) fault("a recording could not be deleted");
    // The choice is cleared before the save, and even when a file stayed.
    m_chosen = false;
    SettingController::instance().saveConfigXML();
    return whole;
}

std::optional<OurVoiceController::Narration> OurVoiceController::narrationFor(const std::string& pageName) const {
    static const std::regex name(R"(Page(\d{1,2}))");
    std::smatch m;
    // The folder is not touched unless our voice is chosen. "Page0" and "Page11" pass the pattern,
    // but latestTake() refuses their numbers and the voice comes back empty.
    if (!m_chosen || !std::regex_match(pageName, m, name)) return std::nullopt;
    const int page = std::stoi(m[1]);
    const std::string voice = recordingPath(page);
    if (voice.empty()) return std::nullopt;
    auto text = recordingText(page);
    // A voice without usable text is not offered alone; the caller gets both or nothing.
    if (!text) return std::nullopt;
    return Narration{voice, text};
}
