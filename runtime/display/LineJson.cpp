/*
 * Turns JSON text into a tree of LineJson values in one forward pass. The parser shares one
 * position and one line counter among its methods: value() picks the kind from the first character
 * and calls itself for members and items. An error at any depth throws a Failure, which leaves all
 * levels at once and which parse() turns into a line, a reason and false. The line counter moves
 * only in skipSpace(), which is enough because strings refuse raw line breaks.
 */
#include "runtime/display/LineJson.h"
#include <charconv>
#include <stdexcept>

namespace rt {

// Recursive descent over the text; depth is bounded so a hostile document
// cannot exhaust the stack.
class LineJsonParser {
public:
    // Keeps a reference, so the text must outlive the parser.
    explicit LineJsonParser(const std::string& text) : m_s(text) {}

    struct Failure {
        int line;
        std::string reason;
    };

    void document(LineJson& out) {
        value(out, 0);
        // value() stops right behind the value, so only blanks may remain: "1 2" fails here.
        skipSpace();
        if (m_pos != m_s.size()) fail("text after the end of the document");
    }

private:
    static constexpr int MAX_DEPTH = 64;

    [[noreturn]] void fail(const std::string& reason) { throw Failure{m_line, reason}; }

    void skipSpace() {
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            // Only the line feed counts, so a CR LF pair is one line.
            if (c == '\n') ++m_line;
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++m_pos;
        }
    }

    // Skips blanks but does not consume the character it returns. Afterwards m_pos is inside the
    // text, so callers may step over that character without another check.
    char peek() {
        skipSpace();
        if (m_pos >= m_s.size()) fail("unexpected end of the document");
        return m_s[m_pos];
    }

    void expect(char c) {
        if (peek() != c) fail(std::string("expected '") + c + "'");
        ++m_pos;
    }

    // Does not look at what follows the word. In "truex" the x is caught by the caller, which
    // wants a comma, a closing bracket or the end.
    void literal(const char* word) {
        for (const char* p = word; *p; ++p, ++m_pos)
            if (m_pos >= m_s.size() || m_s[m_pos] != *p) fail("unknown word");
    }

    void value(LineJson& out, int depth) {
        // The outermost value has depth 0, so 65 nested levels pass and the 66th fails.
        if (depth > MAX_DEPTH) fail("nested too deeply");
        char c = peek();
        // Read after peek() has passed the blanks, so it is the line of the value's first
        // character.
        out.m_line = m_line;
        if (c == '{') {
            out.m_kind = LineJson::Kind::Object;
            ++m_pos;
            // The empty object is accepted only here. After a comma the loop insists on a member
            // name, so a trailing comma is an error.
            if (peek() == '}') { ++m_pos; return; }
            for (;;) {
                if (peek() != '"') fail("expected a member name");
                std::string key = string();
                expect(':');
                LineJson v;
                value(v, depth + 1);
                // Nothing is merged: a repeated key adds another entry, and find() chooses between
                // them.
                out.m_members.emplace_back(std::move(key), std::move(v));
                char n = peek();
                ++m_pos;
                if (n == '}') return;
                if (n != ',') fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            out.m_kind = LineJson::Kind::Array;
            ++m_pos;
            // As with objects, a trailing comma fails: after it value() meets the closing bracket
            // and rejects it as an unexpected character.
            if (peek() == ']') { ++m_pos; return; }
            for (;;) {
                LineJson v;
                value(v, depth + 1);
                out.m_items.push_back(std::move(v));
                char n = peek();
                ++m_pos;
                if (n == ']') return;
                if (n != ',') fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            out.m_kind = LineJson::Kind::String;
            out.m_string = string();
            return;
        }
        if (c == 't') { literal("true"); out.m_kind = LineJson::Kind::Bool; out.m_bool = true; return; }
        if (c == 'f') { literal("false"); out.m_kind = LineJson::Kind::Bool; out.m_bool = false; return; }
        if (c == 'n') { literal("null"); out.m_kind = LineJson::Kind::Null; return; }
        if (c == '-' || (c >= '0' && c <= '9')) {
            out.m_kind = LineJson::Kind::Number;
            out.m_number = number();
            return;
        }
        fail("unexpected character");
    }

    // False past the end of the text, so the scans in number() stop there without a check of their
    // own.
    bool digitAt(size_t i) const { return i < m_s.size() && m_s[i] >= '0' && m_s[i] <= '9'; }

    // JSON's number grammar only (no "nan", "inf" or hexadecimal), read
    // without the locale; a number beyond a double is an error.
    double number() {
        const size_t start = m_pos;
        size_t i = m_pos;
        if (m_s[i] == '-') ++i;
        if (!digitAt(i)) fail("bad number");
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller then
        // fails on the 1.
        if (m_s[i] == '0') ++i;
        else while (digitAt(i)) ++i;
        if (i < m_s.size() && m_s[i] == '.') {
            if (!digitAt(++i)) fail("bad number");
            while (digitAt(i)) ++i;
        }
        if (i < m_s.size() && (m_s[i] == 'e' || m_s[i] == 'E')) {
            ++i;
            if (i < m_s.size() && (m_s[i] == '+' || m_s[i] == '-')) ++i;
            if (!digitAt(i)) fail("bad number");
            while (digitAt(i)) ++i;
        }
        double v = 0;
        // Converts just the span checked above, and the whole span must be used up. m_pos moves
        // only after that.
        const auto [end, ec] = std::from_chars(m_s.data() + start, m_s.data() + i, v);
        if (ec == std::errc::result_out_of_range) fail("number out of range");
        if (ec != std::errc() || end != m_s.data() + i) fail("bad number");
        m_pos = i;
        return v;
    }

    // Writes a code point as one to four bytes, six bits in each byte after the first: 0xE9
    // becomes 0xC3 0xA9.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) out += static_cast<char>(cp);
        else if (cp < 0x800) { out += static_cast<char>(0xC0 | (cp >> 6)); out += static_cast<char>(0x80 | (cp & 0x3F)); }
        else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    unsigned hex4() {
        // One check covers all four digits, so the loop reads without testing for the end.
        if (m_pos + 4 > m_s.size()) fail("bad escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char h = m_s[m_pos++];
            v <<= 4;
            if (h >= '0' && h <= '9') v |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') v |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') v |= static_cast<unsigned>(h - 'A' + 10);
            else fail("bad escape");
        }
        return v;
    }

    // Expects m_pos on the opening quote and leaves it just behind the closing one. Serves both
    // member names and string values.
    std::string string() {
        ++m_pos; // opening quote
        std::string out;
        while (true) {
            if (m_pos >= m_s.size()) fail("unterminated string");
            char c = m_s[m_pos++];
            if (c == '"') return out;
            if (c == '\n') fail("line break inside a string");
            // Bytes outside escapes are copied unchanged, so UTF-8 text passes straight through.
            if (c != '\\') { out += c; continue; }
            if (m_pos >= m_s.size()) fail("unterminated string");
            char e = m_s[m_pos++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = hex4();
                if (cp >= 0xDC00 && cp < 0xE000) fail("bad escape"); // a lone second half
                if (cp >= 0xD800 && cp < 0xDC00) {
                    // The first half of a pair: the second must follow.
                    if (m_pos + 6 > m_s.size() || m_s[m_pos] != '\\' || m_s[m_pos + 1] != 'u') fail("bad escape");
                    m_pos += 2;
                    unsigned lo = hex4();
                    if (lo < 0xDC00 || lo >= 0xE000) fail("bad escape");
                    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
                    // 0x1F600.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                }
                appendUtf8(out, cp);
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    const std::string& m_s;
    size_t m_pos = 0;
    int m_line = 1;
};

// Searches from the back so that the last of several equal keys wins. A value that is not an
// object has no members and gives null. The pointer refers into this value and lasts only while
// its members stay unchanged.
const LineJson* LineJson::find(const std::string& key) const {
    for (auto it = m_members.rbegin(); it != m_members.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

bool LineJson::parse(const std::string& text, LineJson& out, int& errorLine, std::string& error) {
    LineJsonParser parser(text);
    try {
        // Clears what an earlier parse left, since the parser only appends members and items.
        // After a failure out holds the part read so far; after a success errorLine and error are
        // untouched.
        out = LineJson();
        parser.document(out);
        return true;
    } catch (const LineJsonParser::Failure& f) {
        errorLine = f.line;
        error = f.reason;
        return false;
    }
}

} // namespace rt
