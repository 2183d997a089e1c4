/*
 * Carries captured samples to listeners as an event that owns its batch.
 */
#pragma once
#include <string>
#include <vector>
#include "runtime/core/Event.h"

namespace rt {

// One batch of captured microphone samples, floats from -1 to 1.
class SampleDataEvent : public Event {
public:
    static constexpr const char* SAMPLE_DATA = "sampleData";
    // Taken by value and moved, so a caller that passes a temporary or moves its vector copies no
    // samples.
    explicit SampleDataEvent(std::vector<float> data) : Event(SAMPLE_DATA), m_data(std::move(data)) {}
    RT_EVENT_CLONE(SampleDataEvent)
    std::string describe() const override { return std::to_string(m_data.size()) + " samples"; }
    const std::vector<float>& data() const { return m_data; }

private:
    std::vector<float> m_data;
};

} // namespace rt
