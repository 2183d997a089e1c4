#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "runtime/core/Event.h"
#include "runtime/core/Receiver.h"

namespace rt {

using ListenerId = std::uint64_t;

// Subscriptions by kind. Rules:
// - the same method of the same receiver subscribed twice to a kind is kept once;
// - handlers run in subscription order;
// - during a dispatch, a handler added is first called by the next dispatch and
//   a handler removed is not called again, not even later in the same dispatch;
// - a subscription whose receiver was destroyed is dropped, never called;
// - a bubbling event then visits bubbleParent() upwards (the display tree).
class EventDispatcher : public Receiver {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override = default;

    template <class R, class E>
    ListenerId addEventListener(const std::string& type, R* receiver, void (R::*method)(E&)) {
        static_assert(std::is_base_of_v<Event, E>, "handlers take an Event subclass");
        auto key = methodKey(method);
        if (ListenerId existing = find(type, receiver, key)) return existing;
        return add(type, receiver, receiver, key, [receiver, method](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) (receiver->*method)(*typed);
        });
    }

    template <class R, class E>
    void removeEventListener(const std::string& type, R* receiver, void (R::*method)(E&)) {
        remove(find(type, receiver, methodKey(method)));
    }

    // A function handler; bound to owner's lifetime when an owner is given.
    ListenerId addEventListener(const std::string& type, std::function<void(Event&)> fn,
                                const Receiver* owner = nullptr);
    void removeEventListener(ListenerId id) { remove(id); }
    // Ends every subscription of one receiver on this dispatcher.
    void removeListenersOf(const void* receiver);

    bool hasEventListener(const std::string& type) const;
    // Returns false when a cancelable event's default was prevented.
    bool dispatchEvent(Event& event);

    // The next dispatcher a bubbling event visits (the display parent).
    virtual EventDispatcher* bubbleParent() const { return nullptr; }

private:
    struct Entry {
        ListenerId id;
        const void* receiver;
        std::string key;
        std::weak_ptr<void> life;
        bool bound;
        std::function<void(Event&)> fn;
        bool removed = false;
    };

    template <class M>
    static std::string methodKey(M method) {
        std::string key(sizeof(M), '\0');
        std::memcpy(key.data(), &method, sizeof(M));
        return key;
    }

    ListenerId find(const std::string& type, const void* receiver, const std::string& key) const;
    ListenerId add(const std::string& type, const void* receiver, const Receiver* owner, std::string key,
                   std::function<void(Event&)> fn);
    void remove(ListenerId id);
    // Runs this node's handlers; false when this dispatcher died meanwhile.
    bool invoke(Event& event);

    std::map<std::string, std::vector<std::shared_ptr<Entry>>> m_listeners;
    ListenerId m_nextId = 1;
};

} // namespace rt
