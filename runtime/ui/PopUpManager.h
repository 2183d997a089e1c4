#pragma once
#include <memory>
#include <vector>
#include "runtime/core/Receiver.h"
#include "runtime/display/Color.h"
#include "runtime/display/FilledRect.h"
#include "runtime/ui/UIComponent.h"

namespace rt {

// Popups over a parent: each lies on the stage above everything shown, the
// newest on top. A modal popup has a backdrop under it that covers the stage
// and takes every tap below the popup. The popup's show effect plays when it
// is added and its removed effect before it is taken away (taps stay blocked
// until then).
class PopUpManager : public Receiver {
public:
    static PopUpManager& instance();

    void addPopUp(const UIComponentPtr& popup, const DisplayObject* parent, bool modal = false);
    // Centres the popup over its parent (after a validation, so its size is known).
    void centerPopUp(const UIComponentPtr& popup);
    // Sizes and places the popup to cover its parent.
    void fillParent(const UIComponentPtr& popup);
    void bringToFront(const UIComponentPtr& popup);
    void removePopUp(const UIComponentPtr& popup);
    bool isPopUp(const UIComponent* popup) const;
    int count() const { return static_cast<int>(m_entries.size()); }

    // The backdrop of modal popups.
    Color modalColor() const { return m_modalColor; }
    void setModalColor(Color c) { m_modalColor = c; }

private:
    PopUpManager() = default;
    struct Entry {
        std::weak_ptr<UIComponent> popup;
        std::weak_ptr<const DisplayObject> parent;
        std::shared_ptr<FilledRect> backdrop;
        bool removing = false;
    };
    Entry* find(const UIComponent* popup);
    void finishRemoval(const UIComponent* popup);
    void handler_onStageResize(Event& e);
    void handler_onPopUpRemovedFromStage(Event& e);
    void prune();

    std::vector<Entry> m_entries;
    Color m_modalColor = Color::rgb(0x000000, 77);
};

} // namespace rt
