/*
 * Runs a changing preview and a draggable row of icons, both fed from one list of records taken
 * when creation is complete. showNextPreview schedules its own next run and asks for a new layout
 * after each change. updateDisplayList stops before the row until the preview picture is ready,
 * because the row's height is what the preview leaves over; it then builds the row once and keeps
 * it within bounds. A press adds listeners to the stage, moves shift the row and the release
 * removes them, with m_dragged telling the icon taps to stand aside.
 */
#include "popup/MoreAppsPopup.h"
#include <algorithm>
#include <cmath>
#include "AndroidExtension/AndroidExtension.h"
#include "Config.h"
#include "collection/BannersCollectionItem.h"
#include "controller/BannersCollectionController.h"
#include "controller/PopupController.h"
#include "controller/SoundEffectController.h"
#include "controls/MoreAppIcon.h"
#include "enum/EmbededResources.h"
#include "kar/utility/ServiceInput.h"
#include "popup/ParentalGate.h"
#include "runtime/core/EventLoop.h"
#include "runtime/display/MouseEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/ui/ComponentEvent.h"

namespace {
rt::ImagePtr picture(const char* name, rt::PictureSourcePtr source) {
    auto image = std::make_shared<rt::Image>(std::move(source));
    image->setName(name);
    return image;
}
} // namespace

void MoreAppsPopup::open() {
    // Tested before the sound, so an empty collection gives neither a click nor a gate.
    if (BannersCollectionController::instance().bannersArray().empty()) return;
    SoundEffectController::instance().playClick();
    ParentalGate::ask([] { PopupController::instance().showPopup<MoreAppsPopup>(); });
}

std::string MoreAppsPopup::addressFor(const BannersCollectionItem& item) {
    if (ServiceInput::isSafeAppScheme(item.urlShema) && AndroidExtension::instance().isSchemaPresent(item.urlShema + "://"))
        return item.urlShema + "://";
    return rt::UrlOpener::isWebOrStoreAddress(item.iconLink) ? item.iconLink : "";
}

void MoreAppsPopup::openApp(const BannersCollectionItem& item) {
    SoundEffectController::instance().playClick();
    // The item is copied because the answer may come after the popup and its records are gone. The
    // address is worked out after the gate, so it reflects the apps present at that moment.
    ParentalGate::ask([item] {
        const std::string address = addressFor(item);
        if (!address.empty()) rt::UrlOpener::instance().open(address);
    });
}

MoreAppsPopup::MoreAppsPopup() {
    setName("moreAppsPopup");
    m_background = picture("background", EmbededResources::_MoreAppsBG());
    addChild(m_background);
    m_body = std::make_shared<rt::Group>();
    m_body->setName("body");
    addChild(m_body);
    // There is no picture until showNextPreview sets the first one.
    m_preview = picture("moreAppsPreviewImage", nullptr);
    m_body->addChild(m_preview);
    m_whiteLine = picture("whiteLine", EmbededResources::_MoreAppsWhiteLine());
    m_whiteLine->setMouseEnabled(false);
    m_body->addChild(m_whiteLine);
    m_iconsContainer = std::make_shared<rt::Group>();
    m_iconsContainer->setName("iconsContainer");
    m_body->addChild(m_iconsContainer);
    m_row = std::make_shared<rt::Group>();
    m_row->setName("moreAppIconsContainer");
    m_iconsContainer->addChild(m_row);
    // Added after the body so that it covers the body's top edge: the body starts at 0.1 of the
    // height and the header reaches down to 0.125.
    m_header = std::make_shared<rt::Group>();
    m_header->setName("header");
    addChild(m_header);
    m_shadow = picture("shadow", EmbededResources::_MoreAppsShadow());
    m_shadow->setMouseEnabled(false);
    m_header->addChild(m_shadow);
    m_bgHeader = picture("bgHeader", EmbededResources::_MoreAppsHeader());
    m_header->addChild(m_bgHeader);
    m_logo = picture("logo", EmbededResources::_MoreAppsLogo());
    m_logo->setMouseEnabled(false);
    m_header->addChild(m_logo);
    m_closeImage = picture("closeImage", EmbededResources::_MoreAppsClose());
    m_header->addChild(m_closeImage);

    const std::string tap = Config::instance().touchEventType();
    m_closeImage->addEventListener(tap, this, &MoreAppsPopup::handler_onClose);
    m_preview->addEventListener(tap, this, &MoreAppsPopup::handler_onPreviewTap);
    m_iconsContainer->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MoreAppsPopup::handler_onRowDown);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &MoreAppsPopup::handler_onCreationComplete);
}

// The scheduled call holds a bare this, so it must not outlive the popup.
MoreAppsPopup::~MoreAppsPopup() { m_nextPreview.cancel(); }

void MoreAppsPopup::handler_onCreationComplete(rt::Event& e) {
    if (e.target() != this) return;
    // The popup keeps its own list, so m_previewIndex stays valid whatever happens to the
    // collection meanwhile.
    m_records = BannersCollectionController::instance().bannersArray();
    showNextPreview();
}

void MoreAppsPopup::showNextPreview() {
    if (m_records.empty()) return;
    // The index starts at -1, so the first call shows record 0; three records then run 0, 1, 2, 0.
    m_previewIndex = m_previewIndex + 1 >= static_cast<int>(m_records.size()) ? 0 : m_previewIndex + 1;
    const auto item = BannersCollectionItem::parse(m_records[static_cast<size_t>(m_previewIndex)]);
    m_preview->setSource(ServiceInput::keptPicture(item.bigImage));
    // The handle is kept so that closing or destroying the popup can cancel the next change.
    m_nextPreview = rt::EventLoop::current().callLater(rt::ms(static_cast<long long>(PREVIEW_CHANGE_MS)),
                                                       [this] { showNextPreview(); }, this);
    // The new picture may have other proportions, which changes the preview's height and the place
    // of all that lies below it.
    invalidateDisplayList();
}

void MoreAppsPopup::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    const double W = width, H = height;
    // The background covers the popup, cropped rather than letterboxed.
    const double bw = std::max(1.0, m_background->sourceWidth()), bh = std::max(1.0, m_background->sourceHeight());
    // The larger ratio wins, so neither side is left uncovered. A 1000 x 500 background in a 1000
    // x 800 popup has ratios 1 and 1.6; it becomes 1600 x 800 and starts at x -300. The floor of 1
    // on the source sizes avoids a division by zero.
    const double rW = W / bw, rH = H / bh;
    if (rH > rW) {
        m_background->setHeight(H);
        m_background->setWidth(bw * rH);
    } else {
        m_background->setHeight(bh * rW);
        m_background->setWidth(W);
    }
    m_background->setPosition((W - m_background->width()) / 2, (H - m_background->height()) / 2);

    const double headerH = HEADER_HEIGHT * H;
    const double hw = std::max(1.0, m_bgHeader->sourceWidth()), hh = std::max(1.0, m_bgHeader->sourceHeight());
    m_bgHeader->setHeight(headerH);
    // The width follows the picture's proportions but is stretched to the popup's width if it
    // would fall short.
    m_bgHeader->setWidth(std::max(W, headerH * hw / hh));
    m_bgHeader->setPosition((W - m_bgHeader->width()) / 2, 0);
    m_shadow->setPosition(0, headerH * 0.9);
    m_shadow->setWidth(W);
    m_shadow->setHeight(headerH * 0.3);
    const double lw = std::max(1.0, m_logo->sourceWidth()), lh = std::max(1.0, m_logo->sourceHeight());
    m_logo->setHeight(headerH * 0.8);
    m_logo->setWidth(headerH * 0.8 * lw / lh);
    m_logo->setPosition((W - m_logo->width()) / 2, headerH * 0.1);
    m_closeImage->setWidth(headerH * 0.8);
    m_closeImage->setHeight(headerH * 0.8);
    m_closeImage->setPosition(W - headerH * 0.9, headerH * 0.1);

    m_body->setPosition(0, BODY_TOP * H);
    m_body->setWidth(W);
    m_body->setHeight(H - BODY_TOP * H);
    // The lines below divide by the picture's width, and the row must not be built from a height
    // that is not yet known.
    if (!m_preview->ready()) return;
    const double previewH = W * m_preview->sourceHeight() / m_preview->sourceWidth();
    m_preview->setWidth(W);
    m_preview->setHeight(previewH);
    const double lineH = std::max(2.0, std::round(H * 0.006));
    m_whiteLine->setPosition(0, previewH);
    m_whiteLine->setWidth(W);
    m_whiteLine->setHeight(lineH);
    // With a 1000 x 800 popup and a preview 500 high the line is 5 and the header 100, which
    // leaves 195 for the row. As the body starts at 80 and not at 100, the row ends at 780, 20
    // above the popup's bottom.
    const double rowH = std::max(0.0, H - headerH - previewH - lineH);
    m_iconsContainer->setPosition(0, previewH + lineH);
    m_iconsContainer->setWidth(W);
    m_iconsContainer->setHeight(rowH);
    if (!m_rowBuilt) buildRow();
    placeRow();
}

// Makes one icon for each record, in order, at the row height of the first complete layout; later
// layouts only move the finished row. The list must not be empty, as the width is divided by its
// size.
void MoreAppsPopup::buildRow() {
    m_rowBuilt = true;
    const double W = width(), h = m_iconsContainer->height();
    const size_t n = m_records.size();
    m_iconWidth = static_cast<int>(MoreAppIcon::ICON_WIDTH * h / MoreAppIcon::ICON_HEIGHT);
    // Four or more icons get a quarter of the width each, fewer share it. At a width of 1000, six
    // records give slots of 250 and a row of 1500, three give slots of 333.
    m_slot = static_cast<int>(n >= 4 ? W / 4 : W / static_cast<double>(n));
    const std::string tap = Config::instance().touchEventType();
    // c is the centre of the current slot, so with slots of 250 the icons are centred at 125, 375
    // and so on.
    double c = static_cast<int>(m_slot / 2);
    for (const auto& record : m_records) {
        auto icon = std::make_shared<MoreAppIcon>();
        icon->setName("moreAppIcon");
        icon->setBannerItem(BannersCollectionItem::parse(record));
        icon->place(m_iconWidth, h);
        icon->setPosition(c - m_iconWidth / 2.0, 0);
        icon->addEventListener(tap, this, &MoreAppsPopup::handler_onIconTap);
        m_row->addChild(icon);
        m_icons.push_back(icon);
        c += m_slot;
    }
    m_row->setWidth(static_cast<double>(m_slot) * static_cast<double>(n));
    m_row->setHeight(h);
}

void MoreAppsPopup::placeRow() {
    // The furthest left the row may go: -500 for a row of 1500 in a popup of 1000, and 0 for a row
    // that fits, which then cannot move. Capping it at 0 also keeps the lower bound of std::clamp
    // from passing the upper one.
    const double least = std::min(0.0, width() - m_row->width());
    m_rowX = std::clamp(m_rowX, least, 0.0);
    m_row->setPosition(m_rowX, 0);
}

void MoreAppsPopup::handler_onClose(rt::Event&) { m_nextPreview.cancel(); }

void MoreAppsPopup::handler_onPreviewTap(rt::Event&) {
    // Before the first preview the index is -1 and there is no record to open.
    if (m_previewIndex < 0 || m_previewIndex >= static_cast<int>(m_records.size())) return;
    openApp(BannersCollectionItem::parse(m_records[static_cast<size_t>(m_previewIndex)]));
}

void MoreAppsPopup::handler_onIconTap(rt::Event& e) {
    // The click that follows a drag must not open the app under the finger.
    if (m_dragged) return;
    for (const auto& icon : m_icons)
        if (e.currentTarget() == icon.get()) return openApp(icon->bannerItem());
}

void MoreAppsPopup::handler_onRowDown(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    if (!mouse || !stage()) return;
    m_dragging = true;
    m_dragged = false;
    m_dragStartX = mouse->stageX();
    m_dragStartRowX = m_rowX;
    // Listening on the stage lets the drag go on when the pointer leaves the row.
    stage()->addEventListener(rt::MouseEvent::STAGE_MOUSE_MOVE, this, &MoreAppsPopup::handler_onStageMove);
    stage()->addEventListener(rt::MouseEvent::STAGE_MOUSE_UP, this, &MoreAppsPopup::handler_onStageUp);
}

void MoreAppsPopup::handler_onStageMove(rt::Event& e) {
    auto* mouse = dynamic_cast<rt::MouseEvent*>(&e);
    if (!mouse || !m_dragging) return;
    // Stage pixels back to the popup's units (the stage may be scaled).
    const double scale = localToGlobal({1, 0}).x - localToGlobal({0, 0}).x;
    // With a scale of 2, a move of 20 stage pixels is 10 units and still a tap, while 30 pixels is
    // 15 units and passes DRAG_SLOP.
    const double dx = (mouse->stageX() - m_dragStartX) / std::max(1e-6, scale);
    // Once set, the flag holds until the release, so moving back to the start does not turn a drag
    // into a tap again.
    if (std::abs(dx) > DRAG_SLOP) m_dragged = true;
    if (!m_dragged) return;
    // Reckoned from the position at the press and not from the last move, so the clamping in
    // placeRow adds up no error during the drag.
    m_rowX = m_dragStartRowX + dx;
    placeRow();
}

void MoreAppsPopup::handler_onStageUp(rt::Event&) {
    m_dragging = false;
    // Both listeners were added at the press and must come off here, or later moves would still
    // reach the popup.
    if (stage()) {
        stage()->removeEventListener(rt::MouseEvent::STAGE_MOUSE_MOVE, this, &MoreAppsPopup::handler_onStageMove);
        stage()->removeEventListener(rt::MouseEvent::STAGE_MOUSE_UP, this, &MoreAppsPopup::handler_onStageUp);
    }
    // The click that ends a drag comes after the release: let it pass first.
    rt::EventLoop::current().callLater(rt::Duration(0), [this] { m_dragged = false; }, this);
}
