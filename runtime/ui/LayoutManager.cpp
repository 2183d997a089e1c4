/*
 * Collects components whose properties, size or display list went stale and settles them together.
 * Each invalidate call puts a weak reference in a queue keyed by nest level and asks for a run at
 * the next update. A run works through properties, then sizes, then display lists, and goes round
 * again while these steps queue new work. After the rounds it announces the components whose
 * creation is complete.
 */
#include "runtime/ui/LayoutManager.h"
#include <algorithm>
#include "runtime/core/EventLoop.h"
#include "runtime/core/Log.h"
#include "runtime/ui/ComponentEvent.h"
#include "runtime/ui/UIComponent.h"

namespace rt {

LayoutManager& LayoutManager::instance() {
    static LayoutManager manager;
    return manager;
}

namespace {
std::weak_ptr<UIComponent> weakOf(UIComponent& c) {
    return std::static_pointer_cast<UIComponent>(c.shared_from_this());
}
} // namespace

// Nothing is scheduled while a validation runs, since the run itself picks up what is added.
// Without a current loop the entries stay queued until a later run.
void LayoutManager::schedule() {
    if (m_scheduled || m_validating || !EventLoop::hasCurrent()) return;
    m_scheduled = true;
    const std::uint64_t generation = ++m_generation;
    // If the loop goes away with the call unrun, the guard clears the flag so
    // the next loop (the next test) schedules afresh.
    struct Guard {
        LayoutManager* manager;
        std::uint64_t generation;
        ~Guard() {
            // A run that hits the round limit schedules the next call before its own guard dies:
            // guard 5 then sees generation 6 and leaves the new call's flag set.
            if (manager->m_generation == generation) manager->m_scheduled = false;
        }
    };
    std::shared_ptr<Guard> guard(new Guard{this, generation}); // no temporary copy to run the destructor early
    EventLoop::current().callNextUpdate([this, guard] {
        m_scheduled = false;
        validate();
    });
}

void LayoutManager::invalidateProperties(UIComponent& c) {
    m_properties.emplace(c.nestLevel(), weakOf(c));
    schedule();
}
void LayoutManager::invalidateSize(UIComponent& c) {
    m_size.emplace(c.nestLevel(), weakOf(c));
    schedule();
}
void LayoutManager::invalidateDisplayList(UIComponent& c) {
    m_display.emplace(c.nestLevel(), weakOf(c));
    schedule();
}
void LayoutManager::creationPending(UIComponent& c) {
    m_creation.push_back(weakOf(c));
    schedule();
}

// Skips components that have died. Entries are sorted by level, so the last one is the deepest:
// sizes go children before parents, the other queues parents first.
std::shared_ptr<UIComponent> LayoutManager::take(Queue& q, bool deepestFirst) {
    while (!q.empty()) {
        auto it = deepestFirst ? std::prev(q.end()) : q.begin();
        auto c = it->second.lock();
        q.erase(it);
        if (c) return c;
    }
    return nullptr;
}

void LayoutManager::validateNow() {
    if (m_validating) return;
    validate();
}

void LayoutManager::validate() {
    m_validating = true;
    ++m_passes;
    int rounds = 0;
    // Settling in exactly 32 rounds ends on the empty queues with rounds at 32; work left after
    // that takes rounds to 33, which the check below detects.
    while ((!m_properties.empty() || !m_size.empty() || !m_display.empty()) && rounds++ < MAX_ROUNDS) {
        while (auto c = take(m_properties, false)) c->validateProperties();
        while (auto c = take(m_size, true)) c->validateSize();
        while (auto c = take(m_display, false)) {
            c->validateDisplayList();
            // A layout that changed a child's properties or size settles it in this pass.
            if (!m_properties.empty() || !m_size.empty()) break;
        }
    }
    if (rounds > MAX_ROUNDS) {
        Log::instance().warnOnce("layout-rounds", "layout did not settle; the rest waits for the next update");
        // Cleared first, because schedule() does nothing while a validation is marked as running.
        m_validating = false;
        schedule();
    }
    m_validating = false;

    // Creation completes children first: deepest first.
    std::vector<std::shared_ptr<UIComponent>> done;
    for (auto& w : m_creation)
        if (auto c = w.lock()) done.push_back(c);
    // Emptied before the events go out, so a component that a listener adds waits in a fresh list
    // for the next run.
    m_creation.clear();
    std::stable_sort(done.begin(), done.end(),
                     [](const auto& a, const auto& b) { return a->nestLevel() > b->nestLevel(); });
    for (auto& c : done) {
        // Both flags change before the dispatch, so a component listed twice gets its event once.
        if (c->m_creationComplete || !c->m_creationPending) continue;
        c->m_creationPending = false;
        c->m_creationComplete = true;
        ComponentEvent e(ComponentEvent::CREATION_COMPLETE);
        c->dispatchEvent(e);
    }
}

} // namespace rt
