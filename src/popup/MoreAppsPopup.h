#pragma once
#include <memory>
#include <vector>
#include <nlohmann/json.hpp>
#include "interfaces/IPopup.h"
#include "runtime/core/CallHandle.h"
#include "runtime/core/Event.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"

class BannersCollectionItem;
class MoreAppIcon;

// The maker's other apps over the whole application: a large preview that
// changes every 7000 ms and below it a row of icons with names, a quarter
// of the width each (sharing the width when there are fewer than four),
// the row dragged sideways when there are more. Tapping the preview or an
// icon starts the app when the device has it, else opens its store page;
// both after the parental gate, as is the way in (open()).
class MoreAppsPopup : public rt::Group, public IPopup {
public:
    static constexpr double PREVIEW_CHANGE_MS = 7000;
    static constexpr double BODY_TOP = 0.1, HEADER_HEIGHT = 0.125;
    // A drag longer than this moves the row and is no tap.
    static constexpr double DRAG_SLOP = 12;

    // The way in from the cover, the last page and the banners: the click,
    // the parental gate, then the popup. Nothing opens while the collection
    // is empty.
    static void open();
    // The address a tap on an app opens: its scheme when the device has the
    // app, else its store link; empty when neither may be opened.
    static std::string addressFor(const BannersCollectionItem& item);

    MoreAppsPopup();
    ~MoreAppsPopup() override;

    rt::DisplayObjectPtr closeButton() const override { return m_closeImage; }
    const rt::ImagePtr& moreAppsPreviewImage() const { return m_preview; }
    const rt::GroupPtr& iconsContainer() const { return m_iconsContainer; }
    const rt::GroupPtr& moreAppIconsContainer() const { return m_row; }
    int previewIndex() const { return m_previewIndex; }
    size_t iconCount() const { return m_icons.size(); }
    const std::shared_ptr<MoreAppIcon>& icon(size_t i) const { return m_icons.at(i); }
    // The slot width and icon width of the built row.
    int slotWidth() const { return m_slot; }
    int iconWidth() const { return m_iconWidth; }

protected:
    void updateDisplayList(double width, double height) override;

private:
    void handler_onCreationComplete(rt::Event& e);
    void handler_onClose(rt::Event& e);
    void handler_onPreviewTap(rt::Event& e);
    void handler_onIconTap(rt::Event& e);
    void handler_onRowDown(rt::Event& e);
    void handler_onStageMove(rt::Event& e);
    void handler_onStageUp(rt::Event& e);
    void showNextPreview();
    void buildRow();
    void placeRow();
    static void openApp(const BannersCollectionItem& item);

    std::vector<nlohmann::json> m_records;
    int m_previewIndex = -1;
    rt::CallHandle m_nextPreview;
    bool m_rowBuilt = false;
    int m_slot = 0, m_iconWidth = 0;
    double m_rowX = 0, m_dragStartX = 0, m_dragStartRowX = 0;
    bool m_dragging = false, m_dragged = false;
    rt::ImagePtr m_background, m_bgHeader, m_logo, m_closeImage, m_preview, m_whiteLine, m_shadow;
    rt::GroupPtr m_header, m_body, m_iconsContainer, m_row;
    std::vector<std::shared_ptr<MoreAppIcon>> m_icons;
};
