/*
 * Records calls and plays back prepared answers for tests. The object is a handle on shared state:
 * calls made through a context's copy show up in the test's copy, and an answer set later reaches
 * contexts that are already open.
 */
#include "runtime/native/ScriptedNativeSide.h"
#include "runtime/native/ExtensionContext.h"

namespace rt {

std::string ScriptedNativeSide::Call::describe() const {
    std::string out = function + "(";
    for (size_t i = 0; i < args.size(); ++i) out += (i ? ", " : "") + args[i].describe();
    return out + ")";
}

ScriptedNativeSide::ScriptedNativeSide() : m_state(std::make_shared<State>()) {}

NativeValue ScriptedNativeSide::call(const std::string& function, const NativeArguments& args) {
    // Recorded before the lookup, so calls without a prepared answer are listed too.
    m_state->calls.push_back({function, args});
    auto it = m_state->answers.find(function);
    return it == m_state->answers.end() ? NativeValue() : it->second;
}

void ScriptedNativeSide::answer(const std::string& function, NativeValue value) {
    m_state->answers[function] = std::move(value);
}

// A live view: later calls add to it and may move its entries, whereas lines() and functions()
// return lists of their own.
const std::vector<ScriptedNativeSide::Call>& ScriptedNativeSide::calls() const { return m_state->calls; }

std::vector<std::string> ScriptedNativeSide::lines() const {
    std::vector<std::string> out;
    for (const auto& c : m_state->calls) out.push_back(c.describe());
    return out;
}

std::vector<std::string> ScriptedNativeSide::functions() const {
    std::vector<std::string> out;
    for (const auto& c : m_state->calls) out.push_back(c.function);
    return out;
}

size_t ScriptedNativeSide::count(const std::string& function) const {
    size_t n = 0;
    for (const auto& c : m_state->calls) n += c.function == function;
    return n;
}

// Prepared answers stay in force; just the record starts afresh.
void ScriptedNativeSide::clear() { m_state->calls.clear(); }

void ScriptedNativeSide::installFor(const std::string& extensionId) const {
    // The factory holds this copy, so the fake keeps working after the object it was installed
    // from is gone.
    ScriptedNativeSide shared = *this;
    ExtensionContext::installNativeSide(extensionId, [shared](const std::string&) {
        return std::make_unique<ScriptedNativeSide>(shared);
    });
}

} // namespace rt
