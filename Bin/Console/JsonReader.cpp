/*
 * Parses a JSON text into a tree of JsonValue, or gives a message with the line and column of the
 * first fault. Control goes from parseDocument to parseValue, which picks a reader by the first
 * character; objects and arrays call back into parseValue one level deeper. The methods share one
 * position, m_pos, which moves forward only, and a failure passes up as false with its message in
 * m_error. Numbers are checked for form but kept as text.
 */
#include "JsonReader.h"

#include <sstream>

namespace tessaro_ns {
namespace Console {

namespace {

// Reads a JSON text by recursive descent, stopping at the first fault.
class JsonParser {
public:
    // Holds a reference to the text, not a copy, so the text must outlive the parser.
    explicit JsonParser(const std::string& text) : m_text(text), m_pos(0) {}

    bool parseDocument(JsonValue& value, std::string& error) {
        // On failure value may hold the parts read so far, so callers must go by the return value.
        if (!parseValue(value, 0)) {
            error = m_error;
            return false;
        }
        skipSpace();
        // Only white space may follow the value; "1 2" stops here.
        if (m_pos != m_text.size()) {
            fail("text after the end of the JSON value");
            error = m_error;
            return false;
        }
        return true;
    }

private:
    bool fail(const std::string& what) {
        int line = 1;
        int column = 1;
        for (std::size_t i = 0; i < m_pos && i < m_text.size(); ++i) {
            if (m_text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::ostringstream msg;
        msg << what << " at line " << line << ", column " << column;
        m_error = msg.str();
        return false;
    }

    void skipSpace() {
        while (m_pos < m_text.size() && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                         m_text[m_pos] == '\n' || m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }

    // Steps past ch if it comes next after white space. The white space is skipped even when the
    // answer is false, so a fault reported afterwards points at the character actually found.
    bool take(char ch) {
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ch) {
            ++m_pos;
            return true;
        }
        return false;
    }

    bool parseValue(JsonValue& value, int depth) {
        // The outermost value has depth 0, so 65 levels are accepted and the next is refused. The
        // limit bounds the recursion and with it the stack a text can use.
        if (depth > 64) {
            return fail("values nested too deep");
        }
        skipSpace();
        if (m_pos >= m_text.size()) {
            return fail("the text ends where a value should be");
        }
        const char ch = m_text[m_pos];
        if (ch == '{') {
            return parseObject(value, depth);
        }
        if (ch == '[') {
            return parseArray(value, depth);
        }
        if (ch == '"') {
            value.kind = JsonValue::JSON_STRING;
            // parseString appends, so this relies on value.text being empty: each value comes here
            // freshly made.
            return parseString(value.text);
        }
        if (ch == '-' || (ch >= '0' && ch <= '9')) {
            return parseNumber(value);
        }
        for (const char* word : {"true", "false", "null"}) {
            // Only the beginning is compared. For "truex" the word is taken and the x is left for
            // the caller, which rejects it.
            if (m_text.compare(m_pos, std::string(word).size(), word) == 0) {
                m_pos += std::string(word).size();
                value.kind = word[0] == 'n' ? JsonValue::JSON_NULL : JsonValue::JSON_BOOL;
                value.flag = word[0] == 't';
                return true;
            }
        }
        return fail("unexpected character '" + std::string(1, ch) + "'");
    }

    bool parseObject(JsonValue& value, int depth) {
        value.kind = JsonValue::JSON_OBJECT;
        ++m_pos;
        if (take('}')) {
            return true;
        }
        do {
            // The test below looks straight at m_pos, and parseString expects to start on the
            // quote. After a comma a name is required, so {"a":1,} fails here.
            skipSpace();
            std::string key;
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') {
                return fail("expected a member name");
            }
            if (!parseString(key)) {
                return false;
            }
            if (!take(':')) {
                return fail("expected ':'");
            }
            // Must come before members[key] below, which would create the entry and make every
            // name look repeated.
            if (value.members.count(key) != 0) {
                return fail("member \"" + key + "\" given twice");
            }
            if (!parseValue(value.members[key], depth + 1)) {
                return false;
            }
        } while (take(','));
        return take('}') || fail("expected ',' or '}'");
    }

    bool parseArray(JsonValue& value, int depth) {
        value.kind = JsonValue::JSON_ARRAY;
        ++m_pos;
        if (take(']')) {
            return true;
        }
        do {
            // The item is added first and filled in place. After a comma another value must
            // follow, so in "[1,]" parseValue meets the ']' and fails.
            value.items.emplace_back();
            if (!parseValue(value.items.back(), depth + 1)) {
                return false;
            }
        } while (take(','));
        return take(']') || fail("expected ',' or ']'");
    }

    // Reads a string; escapes other than \uXXXX are kept as the character
    // they stand for, \uXXXX below 0x80 as that character.
    bool parseString(std::string& out) {
        ++m_pos;
        while (m_pos < m_text.size()) {
            // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative and do not
            // fail the control character test; they are copied as they are.
            const unsigned char ch = static_cast<unsigned char>(m_text[m_pos]);
            if (ch == '"') {
                ++m_pos;
                return true;
            }
            if (ch < 0x20) {
                return fail("a control character inside a string");
            }
            if (ch != '\\') {
                out += static_cast<char>(ch);
                ++m_pos;
                continue;
            }
            // A backslash as the very last character leaves the loop and is reported as a string
            // that does not end.
            if (m_pos + 1 >= m_text.size()) {
                break;
            }
            const char esc = m_text[m_pos + 1];
            // The two strings run in parallel: the character at an index in the first stands for
            // the one at the same index in the second, so 'n' at index 5 gives a line feed.
            const std::string simple = "\"\\/bfnrt";
            const std::string meant = "\"\\/\b\f\n\r\t";
            if (simple.find(esc) != std::string::npos) {
                out += meant[simple.find(esc)];
                m_pos += 2;
            } else if (esc == 'u' && m_pos + 5 < m_text.size()) {
                const std::string hex = m_text.substr(m_pos + 2, 4);
                if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                    return fail("a bad \\u escape");
                }
                const unsigned long code = std::stoul(hex, nullptr, 16);
                if (code >= 0x80) {
                    return fail("a \\u escape beyond ASCII");
                }
                out += static_cast<char>(code);
                m_pos += 6;
            } else {
                return fail("a bad escape in a string");
            }
        }
        return fail("a string that does not end");
    }

    bool parseNumber(JsonValue& value) {
        const std::size_t start = m_pos;
        // Steps over a run of digits and tells whether there was at least one, which the whole
        // part, the fraction and the exponent each require: "-.5", "1." and "1e" all fail.
        auto digits = [this]() {
            const std::size_t from = m_pos;
            while (m_pos < m_text.size() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
                ++m_pos;
            }
            return m_pos > from;
        };
        if (m_text[m_pos] == '-') {
            ++m_pos;
        }
        if (!digits()) {
            return fail("a number without digits");
        }
        if (m_pos < m_text.size() && m_text[m_pos] == '.') {
            ++m_pos;
            if (!digits()) {
                return fail("a number without digits after its point");
            }
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            ++m_pos;
            if (m_pos < m_text.size() && (m_text[m_pos] == '+' || m_text[m_pos] == '-')) {
                ++m_pos;
            }
            if (!digits()) {
                return fail("a number without digits in its exponent");
            }
        }
        value.kind = JsonValue::JSON_NUMBER;
        // Kept exactly as written, with no conversion or range check, so "1e999" passes and
        // whoever uses the number must deal with its size.
        value.text = m_text.substr(start, m_pos - start);
        return true;
    }

    const std::string& m_text;
    std::size_t m_pos;
    std::string m_error;
};

}  // namespace

bool readJson(const std::string& text, JsonValue& value, std::string& error) {
    JsonParser objParser(text);
    // Clears what an earlier read left behind; otherwise old members would count as duplicates and
    // strings would be appended to old text.
    value = JsonValue();
    return objParser.parseDocument(value, error);
}

}  // namespace Console
}  // namespace tessaro_ns
