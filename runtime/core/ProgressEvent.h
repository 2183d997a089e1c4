/*
 * Carries two byte counts, fixed at construction, to the listeners of "progress"; 512 of 2048
 * bytes describes itself as "512/2048".
 */
#pragma once
#include <cstdint>
#include <string>
#include "runtime/core/Event.h"

namespace rt {

// How far a load has come, in bytes of its source.
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";
    // The counts are stored unchecked, so a listener that divides by the total must allow for 0.
    ProgressEvent(std::uint64_t bytesLoaded, std::uint64_t bytesTotal)
        : Event(PROGRESS), m_bytesLoaded(bytesLoaded), m_bytesTotal(bytesTotal) {}
    RT_EVENT_CLONE(ProgressEvent)
    std::string describe() const override {
        return std::to_string(m_bytesLoaded) + "/" + std::to_string(m_bytesTotal);
    }
    std::uint64_t bytesLoaded() const { return m_bytesLoaded; }
    std::uint64_t bytesTotal() const { return m_bytesTotal; }

private:
    std::uint64_t m_bytesLoaded;
    std::uint64_t m_bytesTotal;
};

} // namespace rt
