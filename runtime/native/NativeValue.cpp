/*
 * Converts and prints the values that pass to and from native extensions. Each conversion looks at
 * the kind held and falls back to a default rather than throwing; just integers and numbers
 * convert into each other.
 */
#include "runtime/native/NativeValue.h"
#include <cmath>
#include <sstream>

namespace rt {

bool NativeValue::toBool() const {
    if (auto* b = std::get_if<bool>(&m_value)) return *b;
    return false;
}

std::int64_t NativeValue::toInt() const {
    if (auto* i = std::get_if<std::int64_t>(&m_value)) return *i;
    // Cuts toward zero, so -2.7 gives -2. NaN and the infinities have no integer value and give 0.
    if (auto* d = std::get_if<double>(&m_value); d && std::isfinite(*d)) return static_cast<std::int64_t>(*d);
    return 0;
}

double NativeValue::toNumber() const {
    if (auto* d = std::get_if<double>(&m_value)) return *d;
    if (auto* i = std::get_if<std::int64_t>(&m_value)) return static_cast<double>(*i);
    return 0.0;
}

std::string NativeValue::toText() const {
    if (auto* s = std::get_if<std::string>(&m_value)) return *s;
    return {};
}

std::string NativeValue::describe() const {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) return "null";
            else if constexpr (std::is_same_v<T, bool>) return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, std::string>) return "\"" + v + "\"";
            else {
                // Integers and numbers share this branch, so 2 and 2.0 both print as 2.
                std::ostringstream out;
                out << v;
                return out.str();
            }
        },
        m_value);
}

} // namespace rt
