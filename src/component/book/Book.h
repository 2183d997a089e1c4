#pragma once
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/SharedInstance.h"
#include "vo/PageVO.h"

// The story's ten pages in reading order, the index of the page being read
// (-1 outside the book, 0 to 9 on a page, 10 on the last page) and the
// choice of the HD asset set, which every screen that shows story art asks.
//
// Made on first access, after the configuration, with the ten records and
// their scripts. A page's two clips are made when the page is first handed
// out (firstPage, nextPage, any page of dataProvider) and then live for the
// run: reading the twenty clip documents would hold up the cover, which
// shows none of them. One clip document per page and layer serves both
// asset sets: the HD classes (Page1BG, Page1Scene) load it at scale 2, the
// normal ones (Page1BGSmall, Page1SceneSmall) at scale 1. A missing or
// damaged document gives an empty clip, logged once, and the book still
// opens; so does missing or damaged script data (pages without scripts).
class Book {
public:
    static constexpr int PAGE_COUNT = 10;
    static constexpr unsigned HD_WIDTH = 1280;
    static constexpr unsigned HD_HEIGHT = 800;

    static Book& instance() { return rt::SharedInstance<Book>::get(); }

    // The HD rule: wider than 1280 or taller than 800.
    static bool isHDFor(unsigned applicationWidth, unsigned applicationHeight);
    // "app:/assets/images/clips/page3/Page3Scene.clip.json" for page 3's scene.
    static std::string clipPath(int pageNumber, bool scene);
    // The clip class a page layer is made as: "Page3Scene", "Page3BGSmall".
    static std::string clipClassName(int pageNumber, bool scene, bool hd);

    bool isHD() const { return m_isHD; }
    int currentPageIndex() const { return m_currentPageIndex; }
    void setCurrentPageIndex(int index) { m_currentPageIndex = index; }
    // Every page, with its clips.
    const std::vector<std::shared_ptr<PageVO>>& dataProvider() const;
    // Pages given here are taken as they are, clips and all.
    void setDataProvider(std::vector<std::shared_ptr<PageVO>> pages);
    // How many pages have their clips made so far.
    int pagesWithClips() const;

    // Page 1; the index becomes 0.
    std::shared_ptr<PageVO> firstPage();
    // The page at the index (0 to 9), which becomes the current one; none
    // (and the index unchanged) outside the book.
    std::shared_ptr<PageVO> goToPage(int index);
    // The page after the current one; none after page 10 (the index stops at 10).
    std::shared_ptr<PageVO> nextPage();
    // The page before the current one; none on page 1 and outside the book.
    std::shared_ptr<PageVO> previousPage();
    // The page at the index, or none at -1 and 10.
    std::shared_ptr<PageVO> currentPage() const;
    // Outside the book: the index becomes -1.
    void setDefaultState() { m_currentPageIndex = -1; }
    // Page 6 or page 7, each with probability one half; the index stays.
    std::shared_ptr<PageVO> getRandom6or7Page() const;

private:
    friend class rt::SharedInstance<Book>;
    Book();

    // The page with its clips, made now if they are not yet.
    std::shared_ptr<PageVO> at(int index) const;
    void makeClips(PageVO& page, int pageNumber) const;

    bool m_isHD = false;
    // The clips are made on demand, which the const accessors may do.
    mutable std::vector<std::shared_ptr<PageVO>> m_dataProvider;
    mutable std::vector<bool> m_clipsMade;
    int m_currentPageIndex = -1;
};
