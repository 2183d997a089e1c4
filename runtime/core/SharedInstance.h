#pragma once
#include <functional>
#include <vector>

namespace rt {

// The app's shared instances ("created on first access, never destroyed").
// A run keeps them for its whole life; tests start each case afresh by
// destroying every instance with resetAll(), newest first, so an instance
// goes before the ones it used while it was being made.
class SharedInstances {
public:
    static void add(std::function<void()> destroy) { registry().push_back(std::move(destroy)); }
    static void resetAll() {
        auto& r = registry();
        while (!r.empty()) {
            auto destroy = std::move(r.back());
            r.pop_back();
            destroy();
        }
    }

private:
    static std::vector<std::function<void()>>& registry() {
        static auto* r = new std::vector<std::function<void()>>();
        return *r;
    }
};

// instance() of a class T that declares `friend class rt::SharedInstance<T>;`.
// The pointer is never freed during a run: destruction order at process exit
// would otherwise depend on the order of static destructors.
template <class T>
class SharedInstance {
public:
    static T& get() {
        T*& p = slot();
        if (!p) {
            p = new T();
            SharedInstances::add([] {
                T* doomed = slot();
                slot() = nullptr;
                delete doomed;
            });
        }
        return *p;
    }
    static bool exists() { return slot() != nullptr; }

private:
    static T*& slot() {
        static T* p = nullptr;
        return p;
    }
};

} // namespace rt
