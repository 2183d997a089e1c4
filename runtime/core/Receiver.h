#pragma once
#include <memory>

namespace rt {

// Base of everything that receives callbacks. Its life token expires when it
// is destroyed, so subscriptions and delayed calls bound to it simply end.
class Receiver {
public:
    Receiver() : m_life(std::make_shared<char>(0)) {}
    Receiver(const Receiver&) : Receiver() {}
    Receiver& operator=(const Receiver&) { return *this; }
    virtual ~Receiver() = default;

    std::weak_ptr<void> lifeToken() const { return m_life; }

private:
    std::shared_ptr<char> m_life;
};

} // namespace rt
