#include "component/book/Book.h"
#include <string>

Book::Book() {
    for (int i = 1; i <= PAGE_COUNT; ++i) {
        auto page = std::make_shared<PageVO>();
        page->setName("Page" + std::to_string(i));
        m_dataProvider.push_back(page);
    }
}

std::shared_ptr<PageVO> Book::firstPage() {
    m_currentPageIndex = 0;
    return m_dataProvider.front();
}
