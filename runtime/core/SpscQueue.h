#pragma once
#include <array>
#include <atomic>
#include <cstddef>

namespace rt {

// A fixed ring between exactly one producing and one consuming thread. Its
// storage is part of the object, so neither side ever allocates or locks:
// what a real-time thread needs. push() on a full ring and pop() on an empty
// one return false at once; the caller decides what waits.
template <typename T, std::size_t CAPACITY>
class SpscQueue {
    static_assert(CAPACITY >= 2 && (CAPACITY & (CAPACITY - 1)) == 0, "the capacity is a power of two");

public:
    static constexpr std::size_t capacity() { return CAPACITY; }

    // Producer only.
    bool push(const T& item) {
        const std::size_t tail = m_tail.load(std::memory_order_relaxed);
        if (tail - m_head.load(std::memory_order_acquire) == CAPACITY) return false;
        m_items[tail & (CAPACITY - 1)] = item;
        m_tail.store(tail + 1, std::memory_order_release);
        return true;
    }

    // Consumer only.
    bool pop(T& item) {
        const std::size_t head = m_head.load(std::memory_order_relaxed);
        if (head == m_tail.load(std::memory_order_acquire)) return false;
        item = m_items[head & (CAPACITY - 1)];
        m_head.store(head + 1, std::memory_order_release);
        return true;
    }

    // Either side; exact only while the other side stands still.
    bool empty() const {
        return m_head.load(std::memory_order_acquire) == m_tail.load(std::memory_order_acquire);
    }

    // Only while neither side runs.
    void clear() { m_head.store(m_tail.load(std::memory_order_relaxed), std::memory_order_relaxed); }

private:
    std::array<T, CAPACITY> m_items{};
    // Apart, so the two threads do not share the line they write.
    alignas(64) std::atomic<std::size_t> m_head{0};
    alignas(64) std::atomic<std::size_t> m_tail{0};
};

} // namespace rt
