#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace rt {

// A value crossing into or out of a native extension: null, a Boolean, an
// integer, a number or a text, as the extension's functions pass them.
class NativeValue {
public:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

    NativeValue() = default;
    NativeValue(bool v) : m_value(v) {}
    NativeValue(int v) : m_value(static_cast<std::int64_t>(v)) {}
    NativeValue(std::int64_t v) : m_value(v) {}
    NativeValue(double v) : m_value(v) {}
    NativeValue(const char* v) : m_value(std::string(v)) {}
    NativeValue(std::string v) : m_value(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    bool isText() const { return std::holds_alternative<std::string>(m_value); }
    // Conversions answer false, 0 or "" for a value of another kind, the way a
    // caller that gets nothing from the device behaves.
    bool toBool() const;
    std::int64_t toInt() const;
    double toNumber() const;
    std::string toText() const;
    // For recorders and logs: null, true/false, numbers as written, texts quoted.
    std::string describe() const;

    bool operator==(const NativeValue& other) const { return m_value == other.m_value; }
    const Storage& storage() const { return m_value; }

private:
    Storage m_value;
};

using NativeArguments = std::vector<NativeValue>;

} // namespace rt
