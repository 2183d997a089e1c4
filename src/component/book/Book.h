#pragma once
#include <memory>
#include <vector>
#include "runtime/core/SharedInstance.h"
#include "vo/PageVO.h"

// The story's ten pages and the index of the page being read: -1 outside
// the book, 0 to 9 on a page, 10 on the last page. Here: the index and
// firstPage, which start-up and view navigation use.
class Book {
public:
    static constexpr int PAGE_COUNT = 10;

    static Book& instance() { return rt::SharedInstance<Book>::get(); }

    int currentPageIndex() const { return m_currentPageIndex; }
    void setCurrentPageIndex(int index) { m_currentPageIndex = index; }
    // Page 1; the index becomes 0.
    std::shared_ptr<PageVO> firstPage();
    const std::vector<std::shared_ptr<PageVO>>& dataProvider() const { return m_dataProvider; }

private:
    friend class rt::SharedInstance<Book>;
    Book();

    std::vector<std::shared_ptr<PageVO>> m_dataProvider;
    int m_currentPageIndex = -1;
};
