#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

// A JSON value that remembers the line it starts on, so a checker can say
// where a document is wrong. Object members keep their written order.
class LineJson {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind() const { return m_kind; }
    int line() const { return m_line; }
    bool isNumber() const { return m_kind == Kind::Number; }
    bool isString() const { return m_kind == Kind::String; }
    bool isBool() const { return m_kind == Kind::Bool; }
    bool isArray() const { return m_kind == Kind::Array; }
    bool isObject() const { return m_kind == Kind::Object; }

    double number() const { return m_number; }
    bool boolean() const { return m_bool; }
    const std::string& string() const { return m_string; }
    const std::vector<LineJson>& items() const { return m_items; }
    // Members in document order; a repeated key keeps its last value in find().
    const std::vector<std::pair<std::string, LineJson>>& members() const { return m_members; }
    const LineJson* find(const std::string& key) const;

    // Parses a whole document; on failure returns false with the line and reason.
    static bool parse(const std::string& text, LineJson& out, int& errorLine, std::string& error);

private:
    friend class LineJsonParser;
    Kind m_kind = Kind::Null;
    int m_line = 0;
    double m_number = 0;
    bool m_bool = false;
    std::string m_string;
    std::vector<LineJson> m_items;
    std::vector<std::pair<std::string, LineJson>> m_members;
};

} // namespace rt
