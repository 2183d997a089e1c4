#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace rt {

class UIComponent;

// Coalesces invalidation: the first invalidation of a turn schedules one
// validation at the next update phase of the current loop; everything
// invalidated until then is validated in that one pass, and whatever the
// pass itself invalidates is settled in it too.
class LayoutManager {
public:
    static LayoutManager& instance();

    void invalidateProperties(UIComponent& c);
    void invalidateSize(UIComponent& c);
    void invalidateDisplayList(UIComponent& c);
    void creationPending(UIComponent& c);
    // Runs the validation now (validateNow of a component).
    void validateNow();
    bool pending() const { return m_scheduled; }
    // Passes run so far (for tests).
    std::uint64_t passes() const { return m_passes; }

    static constexpr int MAX_ROUNDS = 32;

private:
    LayoutManager() = default;
    void schedule();
    void validate();
    using Queue = std::multimap<int, std::weak_ptr<UIComponent>>;
    static std::shared_ptr<UIComponent> take(Queue& q, bool deepestFirst);

    Queue m_properties, m_size, m_display;
    std::vector<std::weak_ptr<UIComponent>> m_creation;
    bool m_scheduled = false;
    bool m_validating = false;
    std::uint64_t m_generation = 0;
    std::uint64_t m_passes = 0;
};

} // namespace rt
