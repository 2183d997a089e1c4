/*
 * Lays two unseen tap areas over a cached banner picture and reports through one callback when
 * either is tapped. The picture and its link are read from the downloader's cache together, once,
 * when creation is complete. Two flags limit the click sound and the gate to the first tap on an
 * area, while the callback runs at every tap, so the function given to the constructor must bear
 * repeated calls.
 */
#include "popup/FullScreenPopupBanner.h"
#include "Config.h"
#include "controller/AndroidExtensionController.h"
#include "controller/PopupBannerDownloaderController.h"
#include "controller/SoundEffectController.h"
#include "kar/utility/ServiceInput.h"
#include "popup/ParentalGate.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/ui/ComponentEvent.h"

namespace {
std::shared_ptr<rt::Rect> tapArea(const char* name) {
    auto area = std::make_shared<rt::Rect>(rt::Color::rgb(0x000000, 0));
    area->setName(name);
    return area;
}
} // namespace

FullScreenPopupBanner::FullScreenPopupBanner(std::function<void()> onClosed) : m_onClosed(std::move(onClosed)) {
    setName("fullScreenPopupBanner");
    m_bannerBG = std::make_shared<rt::Image>();
    m_bannerBG->setName("bannerBG");
    m_bannerBG->setScaleMode(rt::Image::STRETCH);
    m_bannerBG->setPercentWidth(100);
    m_bannerBG->setPercentHeight(100);
    addChild(m_bannerBG);
    // The areas are added after the picture so that they lie above it and receive the taps.
    m_closeButton = tapArea("closeButton");
    addChild(m_closeButton);
    m_redirectButton = tapArea("redirectButton");
    addChild(m_redirectButton);
    const std::string tap = Config::instance().touchEventType();
    m_closeButton->addEventListener(tap, this, &FullScreenPopupBanner::handler_onClose);
    m_redirectButton->addEventListener(tap, this, &FullScreenPopupBanner::handler_onRedirect);
    addEventListener(rt::ComponentEvent::CREATION_COMPLETE, this, &FullScreenPopupBanner::handler_onCreationComplete);
}

void FullScreenPopupBanner::handler_onCreationComplete(rt::Event& e) {
    if (e.target() != this) return;
    auto& cache = PopupBannerDownloaderController::instance();
    // A missing link is kept as an empty string; the address check in handler_onRedirect decides
    // whether anything opens.
    m_link = cache.getBannerLink().value_or("");
    m_bannerBG->setSource(ServiceInput::keptPicture(cache.cacheFileImg()));
}

void FullScreenPopupBanner::updateDisplayList(double width, double height) {
    rt::Group::updateDisplayList(width, height);
    // Each axis has its own scale because the picture is stretched the same way, which keeps the
    // areas over the same parts of it. At 2048 x 1152 the scales are 2 and 1.5, so the close area
    // is 200 x 150 at (60, 960).
    const double x = width / DESIGN_WIDTH, y = height / DESIGN_HEIGHT;
    m_closeButton->setPosition(30 * x, 640 * y);
    m_closeButton->setWidth(100 * x);
    m_closeButton->setHeight(100 * y);
    m_redirectButton->setPosition(796 * x, 540 * y);
    m_redirectButton->setWidth(200 * x);
    m_redirectButton->setHeight(200 * y);
}

void FullScreenPopupBanner::handler_onClose(rt::Event&) {
    if (!m_closed) {
        m_closed = true;
        SoundEffectController::instance().playClick();
    }
    if (m_onClosed) m_onClosed();
}

void FullScreenPopupBanner::handler_onRedirect(rt::Event&) {
    if (!m_redirected) {
        m_redirected = true;
        SoundEffectController::instance().playClick();
        // The link is copied so that the gate's callback needs nothing from the popup, which may
        // be gone by the time an adult answers.
        const std::string link = m_link;
        // Counted only when an adult goes on, as the last page's links are.
        ParentalGate::ask([link] {
            AndroidExtensionController::instance().trackGAEvent("Navigation", "Open Popup link");
            if (rt::UrlOpener::isWebOrStoreAddress(link)) rt::UrlOpener::instance().open(link);
        });
    }
    // Closing does not depend on the gate's answer: the popup is reported closed even if the link
    // is never opened.
    if (m_onClosed) m_onClosed();
}
