#pragma once

// A small JSON reader and writer for the files the program keeps: every value
// is kept as read (member order and the exact text of numbers too), so a file
// from a newer program keeps what this one does not know when it is written
// back.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mokusan::json {

// The text is not JSON; what() says what is wrong and where (line and column, from 1).
class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Member;

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text; // a string's UTF-8, or a number as it was written
    std::vector<Value> items;
    std::vector<Member> members;

    [[nodiscard]] static Value String(std::string utf8);
    [[nodiscard]] static Value Integer(long long number);

    [[nodiscard]] bool isString() const { return kind == Kind::String; }
    [[nodiscard]] bool isObject() const { return kind == Kind::Object; }
    [[nodiscard]] bool isArray() const { return kind == Kind::Array; }
    // An object's member of that name, or nullptr (the first, if a file repeats it).
    [[nodiscard]] const Value* find(std::string_view name) const;
};

// An object's member: its name and value.
struct Member {
    std::string first;
    Value second;
};

// Nesting deeper than this is refused rather than followed.
inline constexpr int MaxDepth = 64;

// The one value of a UTF-8 text (no byte order mark), with nothing but
// white space after it. Strings must be valid UTF-8 and hold no unpaired
// surrogate.
[[nodiscard]] Value Parse(std::string_view utf8);

// The value as UTF-8 JSON, objects and arrays indented by two spaces per level.
[[nodiscard]] std::string Write(const Value& value);

} // namespace mokusan::json
