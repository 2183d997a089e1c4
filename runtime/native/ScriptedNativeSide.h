#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>
#include "runtime/native/NativeSide.h"

namespace rt {

// A fake native side for tests: records every call in order and answers
// each function name with a scripted value (null unless told). Copies share
// one record, so a test keeps its copy while the context owns another.
class ScriptedNativeSide : public NativeSide {
public:
    struct Call {
        std::string function;
        NativeArguments args;
        // "function(arg, arg)" with NativeValue::describe for the arguments.
        std::string describe() const;
    };

    ScriptedNativeSide();

    NativeValue call(const std::string& function, const NativeArguments& args) override;

    void answer(const std::string& function, NativeValue value);
    const std::vector<Call>& calls() const;
    std::vector<std::string> lines() const;
    std::vector<std::string> functions() const;
    size_t count(const std::string& function) const;
    void clear();

    // Every later context opened with this id talks to this fake's record.
    void installFor(const std::string& extensionId) const;

private:
    struct State {
        std::vector<Call> calls;
        std::map<std::string, NativeValue> answers;
    };
    std::shared_ptr<State> m_state;
};

} // namespace rt
