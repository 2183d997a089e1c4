#pragma once
#include <memory>
#include "vo/PageVO.h"
#include "runtime/ui/Group.h"

// The book-reading view. Here: the page record it shows next; the page, its controls and the loading screen come with the book.
class NextPageView : public rt::Group {
public:
    NextPageView() { setName("pageView"); }

    const std::shared_ptr<PageVO>& pageVO() const { return m_pageVO; }
    void setPageVO(std::shared_ptr<PageVO> page) { m_pageVO = std::move(page); }

private:
    std::shared_ptr<PageVO> m_pageVO;
};
