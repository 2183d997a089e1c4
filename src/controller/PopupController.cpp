/*
 * Places popups over a registered parent and takes the latest one away when a close button is
 * tapped. init must come first, since show needs the parent for its size.
 */
#include "controller/PopupController.h"
#include "Config.h"
#include "controller/SoundEffectController.h"
#include "runtime/core/Log.h"
#include "runtime/ui/PopUpManager.h"

void PopupController::init(const std::shared_ptr<rt::UIComponent>& parent) { m_parent = parent; }

bool PopupController::show(const std::shared_ptr<rt::UIComponent>& popup, IPopup& closable) {
    // The parent is held weakly; locking it keeps it alive until the popup is placed and sized.
    auto parent = m_parent.lock();
    if (!parent) {
        rt::Log::instance().warn("popups: no parent to open a popup over yet; not shown");
        return false;
    }
    auto& popups = rt::PopUpManager::instance();
    popups.addPopUp(popup, parent.get(), false);
    if (auto close = closable.closeButton())
        close->addEventListener(Config::instance().touchEventType(), this, &PopupController::handler_onCloseButton);
    popups.bringToFront(popup);
    popup->setWidth(parent->width());
    popup->setHeight(parent->height());
    m_lastPopup = popup;
    return true;
}

void PopupController::handler_onCloseButton(rt::Event&) {
    SoundEffectController::instance().playClick();
    // A further tap after the removal still clicks but removes nothing.
    if (!m_lastPopup) return;
    rt::PopUpManager::instance().removePopUp(m_lastPopup);
    m_lastPopup.reset();
}
