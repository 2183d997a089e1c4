#pragma once
#include <memory>
#include <optional>
#include <cstdint>
#include <string>
#include <vector>
#include "kar/data/TextPageVO.h"
#include "runtime/core/SharedInstance.h"

// "our voice": the story as a parent recorded it, page by page, in the
// storage folder's "recordings/". A page's recording is two files made
// together: the voice ("PageN-G.mp3", mono MP3 at the mixer's rate) and its
// page text ("PageN-G.json", the units of the built-in narration at the
// moments the parent says them). G counts the page's takes kept: a new take
// is written beside the old one under the next number and the old pair is
// removed only once both new files are whole, so a failed encode or write (a
// full disk) is said on standard error and the previous recording stays.
// A page's recording is its highest G that has both files.
//
// The choice of our voice is the parent's (made in the parent's area,
// behind the gate) and kept in the settings file; it holds only while at
// least one page is recorded, and a page without a recording reads in the
// chosen built-in narrator.
class OurVoiceController {
public:
    static constexpr const char* FOLDER = "recordings";
    static constexpr int PAGE_COUNT = 10;

    static OurVoiceController& instance() { return rt::SharedInstance<OurVoiceController>::get(); }

    // Page numbers run from 1 to PAGE_COUNT.
    bool hasRecording(int page) const;
    int recordedPages() const;
    // The recording's voice file (absolute), or "" when the page has none.
    std::string recordingPath(int page) const;
    // The recording's page text, or null (none, or a file that is no page text).
    std::shared_ptr<TextPageVO> recordingText(int page) const;

    // The parent's choice, as set; the voice reads only while a page is recorded.
    bool isOurVoiceChosen() const { return m_chosen; }
    void setIsOurVoiceChosen(bool chosen) { m_chosen = chosen; }
    bool useOurVoice() const { return m_chosen && recordedPages() > 0; }

    // Keeps a take (its MP3) with its page text as the page's recording.
    // False, the previous recording kept, when it could not be written (said
    // on standard error).
    bool keep(int page, const std::vector<std::uint8_t>& voice, const std::string& pageText);
    // The page's takes have used up their numbers (a keep is then refused
    // until the page's recordings are deleted).
    bool takesUsedUp(int page) const;
    // Removes every recording; the voice falls back to the built-in narrator
    // and the settings are saved. False when a file stayed (said).
    bool deleteAll();

    struct Narration {
        std::string url;
        std::shared_ptr<TextPageVO> page;
    };
    // What the book reads for "Page1" .. "Page10": the recording and its
    // text when our voice is used and the page has them, else nothing.
    std::optional<Narration> narrationFor(const std::string& pageName) const;

private:
    friend class rt::SharedInstance<OurVoiceController>;
    OurVoiceController() = default;

    struct Take {
        int number = 0;
        std::string voice, text;
    };
    // The page's latest whole take, or number 0.
    Take latestTake(int page) const;
    static std::string folder();

    bool m_chosen = false;
};
