/*
 * Keeps subscriptions by kind in shared entries and runs them for an event, node by node along the
 * bubbling path. dispatchEvent() fixes that path first, then invoke() calls each node's handlers
 * from a snapshot. Removal sets an entry's removed flag as well as erasing it, because the flag is
 * what a snapshot already being walked can still see.
 */
#include "runtime/core/EventDispatcher.h"

namespace rt {

// Returns 0 for no match, which no entry can have since ids start at 1. An expired entry never
// matches, so a new receiver at a reused address gets its own subscription.
ListenerId EventDispatcher::find(const std::string& type, const void* receiver, const std::string& key) const {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return 0;
    for (const auto& entry : it->second)
        if (!entry->removed && entry->receiver == receiver && entry->key == key && !entry->life.expired())
            return entry->id;
    return 0;
}

ListenerId EventDispatcher::add(const std::string& type, const void* receiver, const Receiver* owner,
                                std::string key, std::function<void(Event&)> fn) {
    auto entry = std::make_shared<Entry>();
    entry->id = m_nextId++;
    entry->receiver = receiver;
    entry->key = std::move(key);
    // Tells an entry that never had an owner from one whose owner died, since the life token reads
    // as expired in both cases.
    entry->bound = owner != nullptr;
    if (owner) entry->life = owner->lifeToken();
    entry->fn = std::move(fn);
    m_listeners[type].push_back(entry);
    return entry->id;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, std::function<void(Event&)> fn,
                                             const Receiver* owner) {
    return add(type, owner, owner, {}, std::move(fn));
}

void EventDispatcher::remove(ListenerId id) {
    if (!id) return;
    for (auto& [type, entries] : m_listeners) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries.erase(it);
                return;
            }
        }
    }
}

void EventDispatcher::removeListenersOf(const void* receiver) {
    for (auto& [type, entries] : m_listeners) {
        std::erase_if(entries, [&](const std::shared_ptr<Entry>& e) {
            if (e->receiver != receiver) return false;
            e->removed = true;
            return true;
        });
    }
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto it = m_listeners.find(type);
    if (it == m_listeners.end()) return false;
    for (const auto& e : it->second)
        if (!e->removed && (!e->bound || !e->life.expired())) return true;
    return false;
}

bool EventDispatcher::invoke(Event& event) {
    auto it = m_listeners.find(event.type());
    if (it == m_listeners.end()) return true;
    // A snapshot: handlers may add or remove subscriptions, or destroy us.
    std::vector<std::shared_ptr<Entry>> snapshot = it->second;
    // Once a handler has destroyed this dispatcher, only locals may be touched. The snapshot keeps
    // the running function alive even then.
    std::weak_ptr<void> self = lifeToken();
    for (auto& entry : snapshot) {
        if (entry->removed) continue;
        if (entry->bound && entry->life.expired()) {
            remove(entry->id);
            continue;
        }
        entry->fn(event);
        if (self.expired()) return false;
        if (event.m_stoppedImmediately) break;
    }
    return true;
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.m_target = this;
    event.m_stopped = event.m_stoppedImmediately = false;
    // Collect the bubbling path first, guarded by each node's life token.
    std::vector<std::pair<EventDispatcher*, std::weak_ptr<void>>> path{{this, lifeToken()}};
    if (event.bubbles())
        for (EventDispatcher* p = bubbleParent(); p; p = p->bubbleParent()) path.emplace_back(p, p->lifeToken());
    for (auto& [node, life] : path) {
        // A node that died ends the walk; its former parents are not visited.
        if (life.expired()) break;
        event.m_currentTarget = node;
        if (!node->invoke(event)) break;
        // Tested only between nodes, so stopPropagation() still lets the current node's other
        // handlers run, while stopImmediatePropagation() also breaks the loop in invoke().
        if (event.m_stopped) break;
    }
    event.m_currentTarget = nullptr;
    return !event.m_defaultPrevented;
}

} // namespace rt
