/*
 * Shows a message card and remembers it in one weak pointer, so that show() can close the previous
 * card before it puts up a new one. The card's size is set by show() from the application's width,
 * and updateDisplayList derives everything inside from the card's height. Both the close button
 * and show() go through close(), which clears the record and takes the card off the popup manager.
 */
#include "popup/KeepsakeNotice.h"
#include "Config.h"
#include "controller/SoundEffectController.h"
#include "enum/EmbededResources.h"
#include "popup/ParentalGate.h"
#include "runtime/core/Log.h"
#include "runtime/io/UrlOpener.h"
#include "runtime/ui/Application.h"
#include "runtime/ui/PopUpManager.h"

namespace {
// The pointer is weak so that this record alone keeps no card alive; shown() gives null once the
// card is destroyed.
std::weak_ptr<KeepsakeNotice>& shownNotice() {
    static std::weak_ptr<KeepsakeNotice> notice;
    return notice;
}
} // namespace

std::shared_ptr<KeepsakeNotice> KeepsakeNotice::shown() { return shownNotice().lock(); }

std::shared_ptr<KeepsakeNotice> KeepsakeNotice::show(const std::string& message, const std::string& webSharePage) {
    // The old card goes before the application is checked, so a call that returns null has still
    // closed it.
    if (auto old = shown()) old->close();
    rt::Application* app = rt::Application::topLevelApplication();
    if (!app || !app->stage()) return nullptr; // said on standard error by the caller when it matters
    auto notice = std::make_shared<KeepsakeNotice>(message, webSharePage);
    // The height follows from the width to keep the design's 900 x 220 shape. In an application
    // 1000 wide the card is 640 x 156.4 and starts at x 180.
    const double w = app->width() * WIDTH_OF_APPLICATION, h = w * DESIGN_HEIGHT / DESIGN_WIDTH;
    notice->setWidth(w);
    notice->setHeight(h);
    notice->setPosition((app->width() - w) / 2, app->height() * 0.04);
    rt::PopUpManager::instance().addPopUp(notice, app, false);
    shownNotice() = notice;
    return notice;
}

KeepsakeNotice::KeepsakeNotice(const std::string& message, const std::string& webSharePage)
    : m_webSharePage(webSharePage) {
    setName("keepsakeNotice");
    m_card = std::make_shared<rt::Image>(EmbededResources::keepsakeNotice());
    m_card->setPercentWidth(100);
    m_card->setPercentHeight(100);
    addChild(m_card);
    m_message = std::make_shared<rt::Label>(message);
    m_message->setName("keepsakeMessage");
    m_message->setColor(rt::Color::rgb(0x3B2A1A));
    m_message->setMouseEnabled(false);
    addChild(m_message);
    const std::string tap = Config::instance().touchEventType();
    m_closeButton = std::make_shared<rt::Image>(EmbededResources::closeSettingsBtn());
    m_closeButton->setName("closeButton");
    m_closeButton->addEventListener(tap, this, &KeepsakeNotice::handler_onClose);
    addChild(m_closeButton);
    // Without a page the button is never made, and a null m_webShareButton is what tells the
    // layout to give its room to the text.
    if (!m_webSharePage.empty()) {
        m_webShareButton = std::make_shared<rt::Image>(EmbededResources::keepsakeWebShareBtn());
        m_webShareButton->setName("webShareBtn");
        m_webShareButton->addEventListener(tap, this, &KeepsakeNotice::handler_onWebShare);
        addChild(m_webShareButton);
    }
}

void KeepsakeNotice::updateDisplayList(double width, double height) {
    // The height alone sets the scale, which suits the width too as long as the card keeps the
    // design's shape, as show() sees to. At a height of 110 k is 0.5, the margin 18 and the close
    // button 36.
    const double k = height / DESIGN_HEIGHT;
    const double margin = 36 * k, close = CLOSE_SIZE * k;
    m_closeButton->setWidth(close);
    m_closeButton->setHeight(close);
    m_closeButton->setPosition(width - margin - close, margin * 0.6);
    // The text ends a margin before the share button, or at the close button when there is none.
    // On a 900 x 220 card that is 508 or 792, which leaves the label 457.6 or 741.6 wide after its
    // own margins.
    const double textRight = m_webShareButton ? width - margin - BUTTON_WIDTH * k - margin : width - margin - close;
    // A font size set again would lay the card out again.
    if (m_message->fontSize() != TEXT_SIZE * k) m_message->setFontSize(TEXT_SIZE * k);
    m_message->setWidth(textRight - margin - margin * 0.4);
    m_message->setPosition(margin, margin);
    if (m_webShareButton) {
        m_webShareButton->setWidth(BUTTON_WIDTH * k);
        m_webShareButton->setHeight(BUTTON_HEIGHT * k);
        m_webShareButton->setPosition(width - margin - BUTTON_WIDTH * k, height - margin - BUTTON_HEIGHT * k);
    }
    // Called last, so that the base class works with the sizes and positions just set.
    rt::Group::updateDisplayList(width, height);
}

void KeepsakeNotice::close() {
    // Holds the card until the end of the method, as removing it may drop the last other owner.
    // The card must therefore be owned by a shared_ptr, as show() makes it.
    auto self = std::static_pointer_cast<KeepsakeNotice>(shared_from_this());
    // Only the card on record clears the record; closing an older one must not make shown() forget
    // its successor.
    if (shownNotice().lock() == self) shownNotice().reset();
    rt::PopUpManager::instance().removePopUp(self);
}

void KeepsakeNotice::handler_onClose(rt::Event&) {
    SoundEffectController::instance().playClick();
    close();
}

void KeepsakeNotice::handler_onWebShare(rt::Event&) {
    SoundEffectController::instance().playClick();
    // The page is copied into the callback, so the card may be closed while the gate is still
    // being answered.
    ParentalGate::ask([page = m_webSharePage] { rt::UrlOpener::instance().open(page); });
}
