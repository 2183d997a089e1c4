#pragma once
#include <memory>
#include "interfaces/IPopup.h"
#include "runtime/core/Event.h"
#include "runtime/core/Receiver.h"
#include "runtime/core/SharedInstance.h"
#include "runtime/ui/UIComponent.h"

// Opens full-size popups that close through their close button over one
// parent (the cover registers itself at its first creation), so a popup
// opened from any view takes the cover's size. Before a parent is known a
// popup is refused with a warning.
class PopupController : public rt::Receiver {
public:
    static PopupController& instance() { return rt::SharedInstance<PopupController>::get(); }

    void init(const std::shared_ptr<rt::UIComponent>& parent);
    // Creates a Popup (a component fulfilling IPopup) and shows it non-modal
    // over the parent, in front, with the parent's width and height. A tap on
    // its close button plays the click and removes the popup opened last.
    template <class Popup>
    std::shared_ptr<Popup> showPopup() {
        static_assert(std::is_base_of_v<rt::UIComponent, Popup> && std::is_base_of_v<IPopup, Popup>,
                      "a popup is a component with a close button");
        auto popup = std::make_shared<Popup>();
        return show(popup, *popup) ? popup : nullptr;
    }

    const std::shared_ptr<rt::UIComponent>& lastPopup() const { return m_lastPopup; }

private:
    friend class rt::SharedInstance<PopupController>;
    PopupController() = default;

    bool show(const std::shared_ptr<rt::UIComponent>& popup, IPopup& closable);
    void handler_onCloseButton(rt::Event& e);

    std::weak_ptr<rt::UIComponent> m_parent;
    std::shared_ptr<rt::UIComponent> m_lastPopup;
};
