#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include "controls/ActivityPage.h"
#include "runtime/core/SharedInstance.h"

// The activities the activity screen offers, by kind (ActivityEnum): how
// to make a fresh page of each. A kind with no page here has no button on
// the menu, so no button ever leads to an empty page.
//
// An activity joins the menu in ActivityCatalog.cpp with its header's
// include and one line in the constructor, for example
//     m_pages[ActivityEnum::PUZZLE] = page<PuzzleActivity>();
class ActivityCatalog {
public:
    using PageFactory = std::function<ActivityPagePtr()>;

    static ActivityCatalog& instance() { return rt::SharedInstance<ActivityCatalog>::get(); }

    bool offers(const std::string& kind) const { return m_pages.count(kind) > 0; }
    // A new page of the kind; none for a kind not offered.
    ActivityPagePtr create(const std::string& kind) const;
    // Offers the kind with another page, or withdraws it with an empty
    // factory (tests offer pages of their own).
    void setPage(const std::string& kind, PageFactory factory);

private:
    friend class rt::SharedInstance<ActivityCatalog>;
    ActivityCatalog();

    template <class Page>
    static PageFactory page() {
        return [] { return std::make_shared<Page>(); };
    }

    std::map<std::string, PageFactory> m_pages;
};
