/*
 * Reads JSON text into a tree of Value and writes such a tree back as indented text. Parse runs a
 * recursive descent Parser whose one position, at_, moves forward through the text; each parse
 * function starts on the first character of its piece and leaves at_ just past it. Numbers are
 * checked for form but kept as text, and members stay in file order, so writing back loses
 * neither. The first error throws ParseError with the place at_ points to. WriteValue walks the
 * tree the same way, with a level for the indentation.
 */
#include "json.h"

#include <array>
#include <cstdio>
#include <utility>

namespace mokusan::json {

// The caller must pass valid UTF-8: nothing is checked here, and WriteString copies bytes from
// 0x80 up as they are.
Value Value::String(std::string utf8)
{
    Value value;
    value.kind = Kind::String;
    value.text = std::move(utf8);
    return value;
}

// The number is stored as its decimal text, the same form a parsed number has, so WriteValue needs
// only one way to write both.
Value Value::Integer(long long number)
{
    Value value;
    value.kind = Kind::Number;
    value.text = std::to_string(number);
    return value;
}

// A linear search that stops at the first match. The pointer leads into members, so it is good
// only until that vector is changed or destroyed.
const Value* Value::find(std::string_view name) const
{
    for (const Member& member : members) {
        if (member.first == name)
            return &member.second;
    }
    return nullptr;
}

namespace {

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Holds a view and not a copy, so the text must outlive the parser. One parser reads one document,
// since at_ is not set back.
class Parser {
public:
    explicit Parser(std::string_view text)
        : text_(text)
    {
    }

    Value document()
    {
        if (text_.starts_with("\xEF\xBB\xBF"))
            fail("starts with a byte order mark");
        skipSpace();
        Value value = parseValue(0);
        skipSpace();
        // One value is the whole document, so "1 2" is refused here, with at_ on the 2.
        if (at_ != text_.size())
            fail("text after the end of the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& what) const
    {
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
            if (text_[i] == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
                ++column;
            }
        }
        throw ParseError(what + " (line " + std::to_string(line) + ", column " + std::to_string(column) + ")");
    }

    [[nodiscard]] bool atEnd() const { return at_ >= text_.size(); }
    // The end of the text reads as '\0', and so does a real NUL byte; where the two must be told
    // apart, atEnd() is asked as well.
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : text_[at_]; }

    void skipSpace()
    {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }

    void expect(char c)
    {
        if (peek() != c || atEnd())
            fail(std::string("expected '") + c + "'");
        ++at_;
    }

    Value parseValue(int depth)
    {
        // The outermost value has depth 0, so depths 0 to 63 are read and 64 is refused. This
        // bounds the recursion, and with it the stack a hostile or broken text can use up. A plain
        // value counts as a level too: 64 nested arrays pass only if the innermost is empty.
        if (depth >= MaxDepth)
            fail("nested too deeply");
        if (atEnd())
            fail("unexpected end of the text");
        switch (peek()) {
        case '{':
            return parseObject(depth);
        case '[':
            return parseArray(depth);
        case '"': {
            Value value;
            value.kind = Value::Kind::String;
            value.text = parseString();
            return value;
        }
        case 't':
            return literal("true", Value::Kind::Bool, true);
        case 'f':
            return literal("false", Value::Kind::Bool, false);
        case 'n':
            return literal("null", Value::Kind::Null, false);
        default:
            // Any other character ends up here, and parseNumber reports it as unexpected if it
            // starts no number.
            return parseNumber();
        }
    }

    Value literal(std::string_view word, Value::Kind kind, bool boolean)
    {
        // Near the end substr gives a shorter piece, which then differs from the word. Letters
        // after the word are left for the caller, which refuses them as it looks for a comma, a
        // bracket or the end.
        if (text_.substr(at_, word.size()) != word)
            fail("unexpected character");
        at_ += word.size();
        Value value;
        value.kind = kind;
        value.boolean = boolean;
        return value;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON number grammar and keeps the characters without working out a value, so
    // neither range nor precision matters and "1.50" stays "1.50".
    Value parseNumber()
    {
        const std::size_t start = at_;
        if (peek() == '-')
            ++at_;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller then
        // fails on the 1.
        if (peek() == '0') {
            ++at_;
        } else if (IsDigit(peek())) {
            while (IsDigit(peek()))
                ++at_;
        } else {
            fail("unexpected character");
        }
        if (peek() == '.') {
            ++at_;
            if (!IsDigit(peek()))
                fail("a digit must follow the decimal point");
            while (IsDigit(peek()))
                ++at_;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-')
                ++at_;
            if (!IsDigit(peek()))
                fail("a digit must follow the exponent");
            while (IsDigit(peek()))
                ++at_;
        }
        Value value;
        value.kind = Value::Kind::Number;
        value.text = std::string(text_.substr(start, at_ - start));
        return value;
    }

    unsigned hex4()
    {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = peek();
            unsigned digit = 0;
            if (c >= '0' && c <= '9')
                digit = unsigned(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = unsigned(c - 'A' + 10);
            else
                fail("\\u must have four hexadecimal digits");
            code = code * 16 + digit;
            ++at_;
        }
        return code;
    }

    // One UTF-8 character copied as it is, checked: no overlong form, no surrogate, nothing past U+10FFFF.
    void copyUtf8(std::string& out)
    {
        const auto lead = static_cast<unsigned char>(peek());
        int more = 0;
        char32_t code = 0;
        char32_t least = 0;
        // C0 and C1 could only begin overlong forms, F5 and above only values past U+10FFFF, and
        // 80 to BF are continuation bytes, so none of them may lead.
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
            code = lead & 0x1F;
            // The smallest code point that needs this many bytes; a lower result means an overlong
            // form.
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            code = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            fail("not UTF-8");
        }
        const std::size_t start = at_;
        ++at_;
        for (int i = 0; i < more; ++i) {
            const auto next = static_cast<unsigned char>(peek());
            if (atEnd() || (next & 0xC0) != 0x80)
                fail("not UTF-8");
            code = (code << 6) | (next & 0x3F);
            ++at_;
        }
        // The lead byte alone does not rule these out: ED A0 80 has a good shape but decodes to
        // the surrogate D800. at_ goes back to the lead byte so that the error names the start of
        // the character.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            at_ = start;
            fail("not UTF-8");
        }
        out.append(text_.substr(start, at_ - start));
    }

    // Returns the content with the escapes resolved, as UTF-8. Used for values and for member
    // names alike, so both obey the same rules.
    std::string parseString()
    {
        expect('"');
        std::string out;
        for (;;) {
            if (atEnd())
                fail("a string is not closed");
            const char c = peek();
            if (c == '"') {
                ++at_;
                return out;
            }
            // The cast matters where char is signed: without it, bytes from 0x80 up would be
            // negative and be taken for control characters.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("a control character in a string");
            // Must come before at_ is advanced, as copyUtf8 reads the lead byte itself and moves
            // past the whole character.
            if (static_cast<unsigned char>(c) >= 0x80) {
                copyUtf8(out);
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += c;
                continue;
            }
            const char escape = peek();
            ++at_;
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out += escape;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                char32_t code = hex4();
                if (code >= 0xDC00 && code <= 0xDFFF)
                    fail("an unpaired surrogate");
                // A high surrogate must be followed at once by a second escape with the low one.
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (text_.substr(at_, 2) != "\\u")
                        fail("an unpaired surrogate");
                    at_ += 2;
                    const unsigned low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        fail("an unpaired surrogate");
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                // Back onto the character after the backslash, so the error points there. A text
                // ending in a backslash comes here too, as peek() gave '\0'.
                --at_;
                fail("an unknown escape in a string");
            }
        }
    }

    Value parseArray(int depth)
    {
        expect('[');
        Value value;
        value.kind = Value::Kind::Array;
        skipSpace();
        // The empty array is recognised only before the first item. After a comma a value must
        // follow, so "[1,]" is refused.
        if (peek() == ']') {
            ++at_;
            return value;
        }
        for (;;) {
            skipSpace();
            value.items.push_back(parseValue(depth + 1));
            skipSpace();
            if (peek() == ']' && !atEnd()) {
                ++at_;
                return value;
            }
            expect(',');
        }
    }

    Value parseObject(int depth)
    {
        expect('{');
        Value value;
        value.kind = Value::Kind::Object;
        skipSpace();
        if (peek() == '}') {
            ++at_;
            return value;
        }
        for (;;) {
            skipSpace();
            if (peek() != '"' || atEnd())
                fail("expected a member's name");
            std::string name = parseString();
            skipSpace();
            expect(':');
            skipSpace();
            // A repeated name is not refused: both members are kept in order and written back,
            // while find() sees the first.
            value.members.push_back({std::move(name), parseValue(depth + 1)});
            skipSpace();
            if (peek() == '}' && !atEnd()) {
                ++at_;
                return value;
            }
            expect(',');
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// Escapes the quote, the backslash and the control characters, with DEL among them, and copies all
// other bytes, so non-ASCII text stays readable in the file.
void WriteString(std::string& out, std::string_view utf8)
{
    out += '"';
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            std::array<char, 7> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04X", unsigned(byte));
            out += escaped.data();
        } else {
            out += c;
        }
    }
    out += '"';
}

// The caller has already written the indentation or the member name before the value, so the
// opening bracket goes out with none. Items are indented one level deeper, and the closing bracket
// returns to this level.
void WriteValue(std::string& out, const Value& value, int level)
{
    const std::string inner(std::size_t(level + 1) * 2, ' ');
    const std::string outer(std::size_t(level) * 2, ' ');
    switch (value.kind) {
    case Value::Kind::Null:
        out += "null";
        break;
    case Value::Kind::Bool:
        out += value.boolean ? "true" : "false";
        break;
    case Value::Kind::Number:
        // Written exactly as stored, without quotes; the text must therefore already be a JSON
        // number.
        out += value.text;
        break;
    case Value::Kind::String:
        WriteString(out, value.text);
        break;
    case Value::Kind::Array:
        if (value.items.empty()) {
            out += "[]";
            break;
        }
        out += "[\n";
        for (std::size_t i = 0; i < value.items.size(); ++i) {
            out += inner;
            WriteValue(out, value.items[i], level + 1);
            out += i + 1 < value.items.size() ? ",\n" : "\n";
        }
        out += outer + "]";
        break;
    case Value::Kind::Object:
        if (value.members.empty()) {
            out += "{}";
            break;
        }
        out += "{\n";
        for (std::size_t i = 0; i < value.members.size(); ++i) {
            out += inner;
            WriteString(out, value.members[i].first);
            out += ": ";
            WriteValue(out, value.members[i].second, level + 1);
            out += i + 1 < value.members.size() ? ",\n" : "\n";
        }
        out += outer + "}";
        break;
    }
}

} // namespace

Value Parse(std::string_view utf8) { return Parser(utf8).document(); }

// The line feed at the end is white space to Parse, so the output can be read back.
std::string Write(const Value& value)
{
    std::string out;
    WriteValue(out, value, 0);
    return out + "\n";
}

} // namespace mokusan::json
