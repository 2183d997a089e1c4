#pragma once
#include <pugixml.hpp>
#include <string>
#include "runtime/core/SharedInstance.h"

// Where a reading was left: the page shown last and its play mode, so the
// cover can offer to go on from there at the next start. A reading that
// reached the last page, or one left on page 1 (the mode's own button opens
// it), leaves no bookmark.
//
// Kept in the settings file as two elements, "ReadingPage" (the page's
// number, 2 to 10, or 0 for none) and "ReadingMode" (the play mode's text).
// A file without them (an older one) holds no bookmark; a value out of
// range, or one without the other, is said on standard error and holds none.
class BookmarkController {
public:
    static constexpr const char* PAGE_ELEMENT = "ReadingPage";
    static constexpr const char* MODE_ELEMENT = "ReadingMode";

    static BookmarkController& instance() { return rt::SharedInstance<BookmarkController>::get(); }

    bool hasBookmark() const { return m_pageIndex > 0; }
    // 1 to 9 (pages 2 to 10); -1 without a bookmark.
    int pageIndex() const { return m_pageIndex; }
    const std::string& playMode() const { return m_playMode; }

    // The page at index (0 to 9) is shown in the mode. True when that
    // changes the bookmark (the settings file is then to be written).
    bool pageShown(int index, const std::string& mode);
    // The reading reached its end. True when a bookmark was dropped.
    bool readingFinished();

    // The settings file's elements, read and written by the settings store.
    void parseBookmarkXML(const pugi::xml_document& doc);
    void appendBookmarkXML(pugi::xml_node root) const;

private:
    friend class rt::SharedInstance<BookmarkController>;
    BookmarkController() = default;
    bool set(int index, std::string mode);

    int m_pageIndex = -1;
    std::string m_playMode;
};
