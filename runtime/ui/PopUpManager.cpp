/*
 * Keeps a list of open popups beside their actual place as children of the stage. Adding a popup
 * puts its backdrop, if modal, and then the popup itself on the stage and records an entry; the
 * later calls look that entry up and do nothing without it. An entry ends through removePopUp(),
 * after the removed effect if there is one, or through the stage event when something else takes
 * the popup away. Popup and parent are held weakly, the backdrop strongly.
 */
#include "runtime/ui/PopUpManager.h"
#include <algorithm>
#include "runtime/core/Log.h"
#include "runtime/display/DisplayEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/ui/Effect.h"

namespace rt {

PopUpManager& PopUpManager::instance() {
    static PopUpManager manager;
    return manager;
}

void PopUpManager::prune() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return e.popup.expired(); }),
                    m_entries.end());
}

// The result points into m_entries, so it is good only until entries are added, erased or
// reordered.
PopUpManager::Entry* PopUpManager::find(const UIComponent* popup) {
    for (auto& e : m_entries)
        if (e.popup.lock().get() == popup) return &e;
    return nullptr;
}

bool PopUpManager::isPopUp(const UIComponent* popup) const {
    for (const auto& e : m_entries)
        if (e.popup.lock().get() == popup) return true;
    return false;
}

void PopUpManager::addPopUp(const UIComponentPtr& popup, const DisplayObject* parent, bool modal) {
    prune();
    Stage* stage = parent ? parent->stage() : nullptr;
    if (!popup || !stage) {
        Log::instance().warnOnce("popup-no-stage", "a popup needs a parent on the stage");
        return;
    }
    // Adding a popup again only raises it; the parent and modal choice of the first call stay.
    if (find(popup.get())) return bringToFront(popup);
    Entry e;
    e.popup = popup;
    e.parent = std::const_pointer_cast<DisplayObject>(parent->shared_from_this());
    if (modal) {
        e.backdrop = std::make_shared<FilledRect>(stage->stageWidth(), stage->stageHeight(), m_modalColor);
        // Goes on the stage before the popup, so that it lies below it.
        stage->addChild(e.backdrop);
        stage->addEventListener(DisplayEvent::RESIZE, this, &PopUpManager::handler_onStageResize);
    }
    stage->addChild(popup);
    popup->addEventListener(DisplayEvent::REMOVED_FROM_STAGE, this, &PopUpManager::handler_onPopUpRemovedFromStage);
    m_entries.push_back(std::move(e));
    if (auto& fx = popup->showEffect()) {
        fx->setTarget(popup);
        fx->play();
    }
}

void PopUpManager::handler_onStageResize(Event& e) {
    auto* stage = dynamic_cast<Stage*>(e.currentTarget());
    if (!stage) return;
    // A backdrop gets its size when it is added, so those on this stage have to follow its new
    // size here.
    for (auto& entry : m_entries)
        if (entry.backdrop && entry.backdrop->parent() == stage)
            entry.backdrop->setSize(stage->stageWidth(), stage->stageHeight());
}

void PopUpManager::handler_onPopUpRemovedFromStage(Event& e) {
    // A popup taken off the stage some other way must not leave its backdrop
    // behind, blocking every tap.
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& x) { return x.popup.lock().get() == e.currentTarget(); });
    if (it == m_entries.end()) return;
    Entry entry = std::move(*it);
    m_entries.erase(it);
    if (auto p = entry.popup.lock()) p->removeListenersOf(this);
    if (entry.backdrop) entry.backdrop->removeFromParent();
}

void PopUpManager::centerPopUp(const UIComponentPtr& popup) {
    Entry* e = find(popup.get());
    if (!e) return;
    auto parent = e->parent.lock();
    if (!parent) return;
    popup->validateNow();
    const Bounds b = parent->boundsIn(nullptr);
    // Half the difference goes on each side: a popup 200 wide over a parent at x 100 and 300 wide
    // lands at 150. A larger popup sticks out evenly.
    popup->setPosition(b.x + (b.width - popup->width()) / 2, b.y + (b.height - popup->height()) / 2);
}

void PopUpManager::fillParent(const UIComponentPtr& popup) {
    Entry* e = find(popup.get());
    if (!e) return;
    auto parent = e->parent.lock();
    if (!parent) return;
    const Bounds b = parent->boundsIn(nullptr);
    popup->setPosition(b.x, b.y);
    popup->setWidth(b.width);
    popup->setHeight(b.height);
}

void PopUpManager::bringToFront(const UIComponentPtr& popup) {
    Entry* e = find(popup.get());
    if (!e) return;
    Stage* stage = popup->stage();
    if (!stage) return;
    if (e->backdrop) stage->addChild(e->backdrop); // re-adding moves it to the top
    stage->addChild(popup);
    // Keep the newest-on-top order of the list too.
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& x) { return &x == e; });
    // Moves this entry to the end and closes the gap: A, B, C becomes B, C, A when A is raised.
    std::rotate(it, it + 1, m_entries.end());
}

void PopUpManager::removePopUp(const UIComponentPtr& popup) {
    Entry* e = find(popup.get());
    if (!e || e->removing) return;
    if (auto& fx = popup->removedEffect()) {
        // Keeps a second call during the effect from starting it again. The entry stays in the
        // list until the effect ends, so isPopUp() still answers true.
        e->removing = true;
        fx->setTarget(popup);
        // Held weakly, so the waiting callback does not keep the popup alive.
        std::weak_ptr<UIComponent> weak = popup;
        fx->setOnEnd([this, weak] {
            if (auto p = weak.lock()) finishRemoval(p.get());
        });
        fx->play();
        return;
    }
    finishRemoval(popup.get());
}

void PopUpManager::finishRemoval(const UIComponent* popup) {
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& x) { return x.popup.lock().get() == popup; });
    // The entry is already gone if the popup left the stage some other way during its effect.
    if (it == m_entries.end()) return;
    Entry e = std::move(*it);
    m_entries.erase(it);
    if (e.backdrop) e.backdrop->removeFromParent();
    if (auto p = e.popup.lock()) {
        // The listener goes before the popup leaves the stage, so this removal does not come back
        // through handler_onPopUpRemovedFromStage().
        p->removeListenersOf(this);
        p->removeFromParent();
    }
}

} // namespace rt
