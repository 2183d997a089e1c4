/*
 * Builds a tile with a picture over a name: the constructor makes the parts, setBannerItem() fills
 * them and place() sets their sizes and positions by hand.
 */
#include "controls/MoreAppIcon.h"
#include <cmath>
#include "kar/utility/ServiceInput.h"
#include "runtime/ui/HorizontalLayout.h"

MoreAppIcon::MoreAppIcon() {
    m_iconImage = std::make_shared<rt::Image>();
    m_iconImage->setName("iconImage");
    m_iconImage->setScaleMode(rt::Image::LETTERBOX);
    addChild(m_iconImage);
    m_iconTitle = std::make_shared<rt::Label>();
    m_iconTitle->setName("iconTitle");
    m_iconTitle->setBold(true);
    m_iconTitle->setColor(rt::Color::rgb(0xFFFFFF));
    // With the mouse off here and on the title row, the name takes no presses of its own.
    m_iconTitle->setMouseEnabled(false);
    // The name centred under the icon (it may be wider than the icon).
    m_titleRow = std::make_shared<rt::Group>();
    auto centred = std::make_shared<rt::HorizontalLayout>();
    centred->setHorizontalAlign("center");
    centred->setVerticalAlign("middle");
    m_titleRow->setLayout(centred);
    m_titleRow->setMouseEnabled(false);
    m_titleRow->addChild(m_iconTitle);
    addChild(m_titleRow);
}

void MoreAppIcon::setBannerItem(const BannersCollectionItem& item) {
    m_item = item;
    m_iconImage->setSource(ServiceInput::keptPicture(item.icon));
    m_iconTitle->setText(item.label);
}

void MoreAppIcon::place(double width, double height) {
    setWidth(width);
    setHeight(height);
    // Spacer, icon, spacer, name, spacer: the three spacers share what is left.
    const double iconH = std::floor(height * ICON_SHARE), titleH = std::floor(height * TITLE_SHARE);
    // For a height of 500 the icon gets 310 and the name 70, leaving 120, so each gap is 40. The
    // name then starts at 2 x 40 + 310 = 390 and ends at 460, 40 above the bottom.
    const double gap = (height - iconH - titleH) / 3;
    m_iconImage->setPosition(0, gap);
    m_iconImage->setWidth(width);
    m_iconImage->setHeight(iconH);
    m_iconTitle->setFontSize(titleH * 0.7);
    m_titleRow->setPosition(0, gap * 2 + iconH);
    m_titleRow->setWidth(width);
    m_titleRow->setHeight(titleH);
}
