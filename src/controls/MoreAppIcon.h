#pragma once
#include <memory>
#include "collection/BannersCollectionItem.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"

// One app in the more-apps popup's row: its cached icon over its name, as
// tall as the row and as wide as the icon's 502 x 512 design gives.
class MoreAppIcon : public rt::Group {
public:
    static constexpr double ICON_WIDTH = 502, ICON_HEIGHT = 512;
    // Shares of the row's height: the icon's and the name's.
    static constexpr double ICON_SHARE = 0.62, TITLE_SHARE = 0.14;

    MoreAppIcon();

    const BannersCollectionItem& bannerItem() const { return m_item; }
    // Before the icon is added to the row.
    void setBannerItem(const BannersCollectionItem& item);
    const rt::ImagePtr& iconImage() const { return m_iconImage; }
    const rt::LabelPtr& iconTitle() const { return m_iconTitle; }
    // Its size and its parts' places, once, when the row is built.
    void place(double width, double height);

private:
    BannersCollectionItem m_item;
    rt::ImagePtr m_iconImage;
    rt::LabelPtr m_iconTitle;
    rt::GroupPtr m_titleRow;
};
