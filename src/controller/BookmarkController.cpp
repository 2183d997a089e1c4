/*
 * Keeps one reading place as a zero-based page index with its play mode, and converts it to and
 * from the one-based page number of the settings file. Page changes, the end of a reading and the
 * loading of a file all go through set, which keeps the pair together: a valid index with a mode,
 * or -1 with an empty mode.
 */
#include "controller/BookmarkController.h"
#include <charconv>
#include "component/book/Book.h"
#include "enum/BookPlayMode.h"
#include "runtime/core/Log.h"
#include "runtime/io/XmlText.h"

namespace {

bool isPlayMode(const std::string& mode) {
    return mode == BookPlayMode::AUTOPLAY || mode == BookPlayMode::LISTEN_AND_PLAY || mode == BookPlayMode::READ_MYSELF;
}

} // namespace

// Reports whether anything changed, so showing the same page twice asks for no second write of the
// settings file.
bool BookmarkController::set(int index, std::string mode) {
    if (index == m_pageIndex && mode == m_playMode) return false;
    m_pageIndex = index;
    m_playMode = std::move(mode);
    return true;
}

bool BookmarkController::pageShown(int index, const std::string& mode) {
    // Page 1 is where the mode's own button begins.
    if (index < 1 || index >= Book::PAGE_COUNT || !isPlayMode(mode)) return set(-1, {});
    return set(index, mode);
}

bool BookmarkController::readingFinished() { return set(-1, {}); }

void BookmarkController::parseBookmarkXML(const pugi::xml_document& doc) {
    set(-1, {});
    const pugi::xml_node root = doc.document_element();
    const pugi::xml_node pageNode = root.child(PAGE_ELEMENT), modeNode = root.child(MODE_ELEMENT);
    if (!pageNode && !modeNode) return; // an older file
    const std::string pageText = rt::XmlText::trimmedText(pageNode), mode = rt::XmlText::trimmedText(modeNode);
    int number = -1;
    // from_chars stops at the first character that is no digit: "5a" gives 5 without an error, so
    // the end position must be checked too.
    const auto [end, error] = std::from_chars(pageText.data(), pageText.data() + pageText.size(), number);
    const bool numeric = error == std::errc() && end == pageText.data() + pageText.size() && !pageText.empty();
    if (numeric && number == 0 && mode.empty()) return; // a finished reading
    if (!numeric || number < 2 || number > Book::PAGE_COUNT || !isPlayMode(mode)) {
        rt::Log::instance().warn("settings: the reading's place (" + std::string(PAGE_ELEMENT) + " \"" + pageText + "\", " +
                                 MODE_ELEMENT + " \"" + mode + "\") is not a page and a play mode; the cover offers "
                                 "no way to go on");
        return;
    }
    set(number - 1, mode);
}

void BookmarkController::appendBookmarkXML(pugi::xml_node root) const {
    // The reverse of parsing: index 4 is written as 5 and read back as 4. Without a bookmark the
    // file gets 0 and an empty mode, which parsing accepts without a warning.
    root.append_child(PAGE_ELEMENT).text().set(hasBookmark() ? m_pageIndex + 1 : 0);
    pugi::xml_node mode = root.append_child(MODE_ELEMENT);
    if (hasBookmark()) mode.text().set(m_playMode.c_str());
}
