/*
 * Judges whether a text is well-formed XML with a moving cursor, without building a tree. Checker
 * first runs over the whole text to prove its encoding and characters, then parses from the start:
 * declaration, comments and instructions, root element, and trailing comments and instructions.
 * The parsing methods share m_pos: a method is entered with the cursor at the start of its
 * construct and leaves it just behind on success. A failed step ends the run at once, back up
 * through the callers to isWellFormed, which passes on the reason.
 */
#include "runtime/io/StrictXmlCheck.h"
#include <vector>

namespace rt {

namespace {

// Leaves out surrogates (0xD800 to 0xDFFF), 0xFFFE, 0xFFFF and the controls below 0x20 other than
// tab, line feed and carriage return. Character references need this test as well: "&#0;" is plain
// ASCII in the text, yet names a forbidden character.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Digits, '-' and '.' come in only through isNameChar, so "a1" is a name and "1a" is not.
bool isNameStart(char32_t c) {
    return c == ':' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Decodes the code point at pos (shortest form only, no surrogates); false on a bad sequence.
bool decodeUtf8(std::string_view s, size_t& pos, char32_t& out) {
    // pos must be below s.size(), since the first byte is read without a test. On failure pos
    // stays where it was, while out may hold a partial value.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(pos);
    size_t length;
    char32_t min;
    if (b0 < 0x80) {
        out = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        // The lead byte gives the length and its low bits start the value: 0xC3 0xA9 begins with 3
        // and becomes 3 * 64 + 0x29 = 0xE9.
        length = 2, min = 0x80, out = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, min = 0x800, out = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, out = b0 & 0x07;
    } else {
        // A continuation byte (0x80 to 0xBF) or a byte from 0xF8 up cannot begin a character.
        return false;
    }
    // Must come before the loop, which reads up to pos + length - 1 without a bounds test.
    if (s.size() - pos < length) return false;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return false;
        out = (out << 6) | (byte(pos + i) & 0x3F);
    }
    // min refuses the longer forms: 0xC0 0x80 decodes to 0, which is below 0x80. Four bytes can
    // spell values up to 0x1FFFFF, so the upper limit is needed too.
    if (out < min || out > 0x10FFFF || (out >= 0xD800 && out <= 0xDFFF)) return false;
    pos += length;
    return true;
}

// For one run per object, as run() does not reset m_pos. It holds only a view, and the names it
// collects are views into the same text, so the text must outlive the checker.
class Checker {
public:
    explicit Checker(std::string_view text) : m_s(text) {}

    bool run() {
        // This pass comes first so that the later steps may look for ASCII marks byte by byte: in
        // valid UTF-8 a byte such as '<' never occurs inside a longer character.
        for (size_t i = 0; i < m_s.size();) {
            char32_t c;
            const size_t at = i;
            if (!decodeUtf8(m_s, i, c)) return failAt(at, "bytes that are not UTF-8");
            if (!isXmlChar(c)) return failAt(at, "a character XML does not allow");
        }
        // Only "<?xml" followed by a blank is taken as the declaration. "<?xml-stylesheet" goes on
        // to misc() as an ordinary instruction, and "<?xml?>" is refused there for its reserved
        // name.
        if (startsWith("<?xml") && m_s.size() > 5 && isBlank(m_s[5]) && !declaration()) return false;
        if (!misc()) return false;
        // Without this test the text would still fail in rootElement(), where '!' begins no name,
        // but with a less telling reason.
        if (startsWith("<!DOCTYPE")) return fail("a document type declaration is not accepted");
        if (atEnd()) return fail("no root element");
        if (m_s[m_pos] != '<') return fail("text before the root element");
        if (!rootElement()) return false;
        if (!misc()) return false;
        if (!atEnd()) return fail(m_s[m_pos] == '<' ? "a second element beside the root" : "text after the root element");
        return true;
    }

    std::string why;

private:
    bool atEnd() const { return m_pos >= m_s.size(); }
    // substr() cuts its length at the end of the text, so a prefix longer than what is left simply
    // compares unequal. m_pos may equal the size but not exceed it, or substr() throws.
    bool startsWith(std::string_view prefix) const { return m_s.substr(m_pos).substr(0, prefix.size()) == prefix; }
    bool failAt(size_t pos, const std::string& what) {
        why = what + " at byte " + std::to_string(pos);
        return false;
    }
    bool fail(const std::string& what) { return failAt(m_pos, what); }
    // The result tells whether at least one blank was passed, for the places where the grammar
    // demands one.
    bool skipBlanks() {
        const size_t start = m_pos;
        while (!atEnd() && isBlank(m_s[m_pos])) ++m_pos;
        return m_pos > start;
    }
    bool expect(std::string_view token, const char* what) {
        if (!startsWith(token)) return fail(std::string("expected ") + what);
        m_pos += token.size();
        return true;
    }

    // next runs ahead and m_pos follows only once a character is accepted, so the cursor stops
    // exactly behind the name; when no name begins here it does not move.
    bool name(std::string_view& out) {
        const size_t start = m_pos;
        char32_t c;
        size_t next = m_pos;
        if (atEnd() || !decodeUtf8(m_s, next, c) || !isNameStart(c)) return fail("expected a name");
        m_pos = next;
        while (!atEnd()) {
            next = m_pos;
            if (!decodeUtf8(m_s, next, c) || !isNameChar(c)) break;
            m_pos = next;
        }
        out = m_s.substr(start, m_pos - start);
        return true;
    }

    // Comments, processing instructions and blanks between the top-level parts.
    bool misc() {
        for (;;) {
            skipBlanks();
            if (startsWith("<!--")) {
                if (!comment()) return false;
            } else if (startsWith("<?")) {
                if (!processingInstruction()) return false;
            } else {
                return true;
            }
        }
    }

    // The search starts behind the four opening bytes, so the dashes of "<!-->" cannot also close
    // it. The first "--" found must be followed by '>', which refuses "<!--a--->" too.
    bool comment() {
        m_pos += 4;
        const size_t end = m_s.find("--", m_pos);
        if (end == std::string_view::npos) return fail("an unfinished comment");
        if (end + 2 >= m_s.size() || m_s[end + 2] != '>') return failAt(end, "\"--\" inside a comment");
        m_pos = end + 3;
        return true;
    }

    bool processingInstruction() {
        m_pos += 2;
        std::string_view target;
        if (!name(target)) return false;
        // Setting bit 0x20 turns capitals into small letters, so "XML" and "Xml" are caught as
        // well.
        if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
            return fail("an XML declaration that is not at the start");
        if (!startsWith("?>") && !skipBlanks()) return fail("expected a blank after the instruction's name");
        const size_t end = m_s.find("?>", m_pos);
        if (end == std::string_view::npos) return fail("an unfinished processing instruction");
        m_pos = end + 2;
        return true;
    }

    // Returns the raw value, which is enough for the declaration. startTag() reads attribute
    // values itself because it must check '<' and references inside them.
    bool quoted(std::string_view& value) {
        if (atEnd() || (m_s[m_pos] != '"' && m_s[m_pos] != '\'')) return fail("expected a quoted value");
        const char quote = m_s[m_pos++];
        const size_t end = m_s.find(quote, m_pos);
        if (end == std::string_view::npos) return fail("an unfinished quoted value");
        value = m_s.substr(m_pos, end - m_pos);
        m_pos = end + 1;
        return true;
    }

    bool equals() {
        skipBlanks();
        if (!expect("=", "'='")) return false;
        skipBlanks();
        return true;
    }

    bool declaration() {
        m_pos += 5;
        std::string_view key, value;
        skipBlanks();
        if (!name(key) || key != "version") return fail("the XML declaration must begin with its version");
        if (!equals() || !quoted(value)) return false;
        // "1.1" passes like "1.0"; the size test refuses a bare "1." with no digit after it.
        if (value.size() < 3 || value.substr(0, 2) != "1." ||
            value.substr(2).find_first_not_of("0123456789") != std::string_view::npos)
            return fail("an XML version other than 1.x");
        // Both parts are optional but their order is fixed. When one is absent the cursor goes
        // back before the blank, since the next part needs that blank itself. With standalone
        // ahead of encoding, the encoding is left over and the final "?>" is not found.
        for (const char* allowed : {"encoding", "standalone"}) {
            const size_t before = m_pos;
            if (!skipBlanks() || !startsWith(allowed)) {
                m_pos = before;
                continue;
            }
            // startsWith() also matches a longer name such as "encodings", so the whole name is
            // compared again.
            if (!name(key) || key != allowed || !equals() || !quoted(value)) return false;
            std::string lower(value);
            for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
            if (key == std::string_view("encoding") && lower != "utf-8") return fail("an encoding other than UTF-8");
            if (key == std::string_view("standalone") && value != "yes" && value != "no")
                return fail("standalone must be yes or no");
        }
        skipBlanks();
        return expect("?>", "the end of the XML declaration");
    }

    // A character or one of the five predefined entity references; a
    // document without a type declaration has no others.
    bool reference() {
        // start keeps the position of the '&', so a fault is reported there and not where the scan
        // stopped.
        const size_t start = m_pos++;
        if (!atEnd() && m_s[m_pos] == '#') {
            ++m_pos;
            // Only a small 'x' marks hexadecimal; a capital 'X' is refused by the digit test
            // below.
            const bool hex = !atEnd() && m_s[m_pos] == 'x';
            if (hex) ++m_pos;
            char32_t value = 0;
            size_t digits = 0;
            for (; !atEnd() && m_s[m_pos] != ';'; ++m_pos, ++digits) {
                const char c = m_s[m_pos];
                int d = c >= '0' && c <= '9' ? c - '0' : -1;
                if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                if (d < 0) return failAt(start, "a malformed character reference");
                // The limit is tested after each digit, so value never wraps: it reaches at most
                // 0x10FFFF * 16 + 15 before the test. For "&#x41;" it is 4, then 4 * 16 + 1 = 65,
                // the letter A.
                value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
                if (value > 0x10FFFF) return failAt(start, "a character reference beyond Unicode");
            }
            // The digit count refuses "&#;" and "&#x;", whose value would otherwise just be 0.
            if (atEnd() || digits == 0 || !isXmlChar(value)) return failAt(start, "a malformed character reference");
            ++m_pos;
            return true;
        }
        std::string_view entity;
        if (!name(entity) || atEnd() || m_s[m_pos] != ';') return failAt(start, "a '&' that starts no reference");
        ++m_pos;
        for (const char* known : {"lt", "gt", "amp", "apos", "quot"})
            if (entity == known) return true;
        return failAt(start, "an undefined entity &" + std::string(entity) + ";");
    }

    // '<' Name (S Attribute)* S? ('>' | '/>'); empty tells which.
    bool startTag(std::string_view& tag, bool& empty) {
        ++m_pos;
        if (!name(tag)) return false;
        // Names are compared as written, prefix included, so "a:x" and "b:x" count as different.
        std::vector<std::string_view> seen;
        for (;;) {
            // Remembered rather than demanded at once, because a blank is required only before an
            // attribute: "<a/>" is fine, while a second attribute straight after a closing quote
            // is refused.
            const bool blank = skipBlanks();
            if (startsWith("/>")) {
                m_pos += 2;
                empty = true;
                return true;
            }
            if (startsWith(">")) {
                ++m_pos;
                empty = false;
                return true;
            }
            if (!blank) return fail("expected a blank, '>' or '/>' in a tag");
            std::string_view attribute;
            if (!name(attribute) || !equals()) return false;
            for (auto s : seen)
                if (s == attribute) return fail("a repeated attribute " + std::string(attribute));
            seen.push_back(attribute);
            if (atEnd() || (m_s[m_pos] != '"' && m_s[m_pos] != '\'')) return fail("expected a quoted value");
            const char quote = m_s[m_pos++];
            while (!atEnd() && m_s[m_pos] != quote) {
                if (m_s[m_pos] == '<') return fail("a '<' in an attribute value");
                if (m_s[m_pos] == '&') {
                    if (!reference()) return false;
                } else {
                    ++m_pos;
                }
            }
            if (atEnd()) return fail("an unfinished attribute value");
            ++m_pos;
        }
    }

    bool rootElement() {
        // Names of the elements not yet closed, innermost last. The loop ends when the root's end
        // tag empties it, and never starts when the root is an empty-element tag.
        std::vector<std::string_view> open;
        std::string_view tag;
        bool empty = false;
        if (!startTag(tag, empty)) return false;
        if (!empty) open.push_back(tag);
        while (!open.empty()) {
            if (atEnd()) return fail("an unclosed element " + std::string(open.back()));
            const char c = m_s[m_pos];
            if (c == '&') {
                if (!reference()) return false;
            } else if (c != '<') {
                if (startsWith("]]>")) return fail("\"]]>\" in text");
                ++m_pos;
            } else if (startsWith("</")) {
                m_pos += 2;
                std::string_view closing;
                if (!name(closing)) return false;
                if (closing != open.back()) return fail("</" + std::string(closing) + "> closes " + std::string(open.back()));
                skipBlanks();
                if (!expect(">", "'>'")) return false;
                open.pop_back();
            } else if (startsWith("<!--")) {
                if (!comment()) return false;
            } else if (startsWith("<![CDATA[")) {
                // Nothing inside counts as markup or a reference, so a search for the end is
                // enough; run() has already tested the characters.
                const size_t end = m_s.find("]]>", m_pos + 9);
                if (end == std::string_view::npos) return fail("an unfinished CDATA section");
                m_pos = end + 3;
            } else if (startsWith("<?")) {
                if (!processingInstruction()) return false;
            } else if (startsWith("<!")) {
                // Has to come after the tests for comments and CDATA, which also begin with "<!".
                return fail("a declaration inside an element");
            } else {
                if (!startTag(tag, empty)) return false;
                if (!empty) open.push_back(tag);
            }
        }
        return true;
    }

    std::string_view m_s;
    size_t m_pos = 0;
};

} // namespace

// why is written only on failure; on success it keeps whatever the caller had in it.
bool StrictXmlCheck::isWellFormed(std::string_view text, std::string& why) {
    Checker checker(text);
    if (checker.run()) return true;
    why = checker.why;
    return false;
}

} // namespace rt
