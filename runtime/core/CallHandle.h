#pragma once
#include <memory>

namespace rt {

// Cancels a delayed call. Copies share the call; an empty handle does nothing.
class CallHandle {
public:
    CallHandle() = default;
    explicit CallHandle(std::shared_ptr<bool> cancelled) : m_cancelled(std::move(cancelled)) {}

    void cancel() {
        if (auto c = m_cancelled.lock()) *c = true;
    }
    // True while the call is scheduled and not cancelled.
    bool pending() const {
        auto c = m_cancelled.lock();
        return c && !*c;
    }

private:
    std::weak_ptr<bool> m_cancelled;
};

} // namespace rt
