#pragma once

// A JSON text read as it streams, its values handed to a handler as they come, without a document:
// the lexer of the list readers that meet thousands of items (FlatList). It accepts exactly the
// texts platform::parseJson accepts, and reads each value as it does:
// - one value, white space (blank, tab, line feed, carriage return) around it and nothing else; a
//   UTF-8 byte order mark at the very start is skipped;
// - strings of valid UTF-8 without control characters, the escapes \" \\ \/ \b \f \n \r \t and
//   \uXXXX (a surrogate pair as one character, a lone surrogate refused);
// - numbers as JSON writes them: a whole number is a signed integer when negative, an unsigned one
//   otherwise, and a floating number past their range; a floating number past the range of a double
//   is refused (one too small to tell from zero reads as zero).
// No limit of its own on nesting: it keeps a stack, not the C++ stack, and the handler refuses the
// depth it will not take.
//
// The handler has the methods of nlohmann's SAX interface that a reader uses, each giving false to
// stop the reading (the text then reads as refused): null(), boolean(bool), number_integer(int64_t),
// number_unsigned(uint64_t), number_float(double), string(std::string&), key(std::string&) (both
// may move the text out), start_object(), end_object(), start_array(), end_array().
// A handler that also has text(std::string_view, bool inText) is handed each string value (not a
// key) through it instead of string(): with inText, a view of the text read itself (a string with
// no escape), valid as long as that text; otherwise a view of the lexer's own buffer, where the
// escapes were decoded, valid only until the next string or key.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app::jsonscan {

// What a number's text reads as.
struct Number {
    enum class Kind { Integer, Unsigned, Float, Refused } kind = Kind::Refused;
    std::int64_t integer = 0;
    std::uint64_t whole = 0;
    double real = 0;
};
// `text` is a number as the grammar has it (checked by the caller).
Number readNumber(std::string_view text, bool whole);

// The lexer's position in the text and the string it reads into.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    void skipBom();
    void skipBlanks() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool atEnd() const { return p_ == end_; }
    // The next byte (0 at the end, which no valid token starts with).
    char peek() const { return p_ < end_ ? *p_ : '\0'; }
    void advance() { ++p_; }
    // A string, its opening quote the next byte: its text into `out`.
    bool string(std::string& out);
    // The same without a copy: `view` is the string's bytes in the text read when it holds no
    // escape, else its text decoded into `scratch` (view.data() is then scratch.data()).
    bool text(std::string_view& view, std::string& scratch);
    // A literal ("true", "false", "null") as the next bytes.
    bool literal(std::string_view word);
    // A number starting at the next byte.
    bool number(Number& out);

  private:
    // Past the bytes of a string that stand for themselves (printable ASCII but `"` and `\`).
    void skipPlainText();
    bool escape(std::string& out);
    bool hex4(unsigned& out);

    const char* p_;
    const char* end_;
};

template <class Handler>
bool scan(std::string_view text, Handler& handler) {
    Cursor in(text);
    in.skipBom();
    std::vector<bool> inObject;  // the open containers, innermost last
    std::string buffer;
    // After an object's `{` or `,`: its next key, then its colon.
    auto memberKey = [&]() {
        in.skipBlanks();
        if (in.peek() != '"' || !in.string(buffer) || !handler.key(buffer)) return false;
        in.skipBlanks();
        if (in.peek() != ':') return false;
        in.advance();
        return true;
    };
    for (;;) {
        // A value.
        in.skipBlanks();
        bool opened = false;
        switch (in.peek()) {
            case '{':
                in.advance();
                if (!handler.start_object()) return false;
                in.skipBlanks();
                if (in.peek() == '}') {
                    in.advance();
                    if (!handler.end_object()) return false;
                    break;
                }
                if (!memberKey()) return false;
                inObject.push_back(true);
                opened = true;
                break;
            case '[':
                in.advance();
                if (!handler.start_array()) return false;
                in.skipBlanks();
                if (in.peek() == ']') {
                    in.advance();
                    if (!handler.end_array()) return false;
                    break;
                }
                inObject.push_back(false);
                opened = true;
                break;
            case '"':
                if constexpr (requires(std::string_view v) { handler.text(v, true); }) {
                    std::string_view v;
                    if (!in.text(v, buffer) || !handler.text(v, v.data() != buffer.data())) return false;
                } else if (!in.string(buffer) || !handler.string(buffer)) {
                    return false;
                }
                break;
            case 't':
                if (!in.literal("true") || !handler.boolean(true)) return false;
                break;
            case 'f':
                if (!in.literal("false") || !handler.boolean(false)) return false;
                break;
            case 'n':
                if (!in.literal("null") || !handler.null()) return false;
                break;
            default: {
                Number n;
                if (!in.number(n)) return false;
                bool taken = false;
                switch (n.kind) {
                    case Number::Kind::Integer:
                        taken = handler.number_integer(n.integer);
                        break;
                    case Number::Kind::Unsigned:
                        taken = handler.number_unsigned(n.whole);
                        break;
                    case Number::Kind::Float:
                        taken = handler.number_float(n.real);
                        break;
                    case Number::Kind::Refused:
                        break;
                }
                if (!taken) return false;
            }
        }
        if (opened) continue;
        // What follows a value: the next one of its container, or the container's end.
        for (;;) {
            in.skipBlanks();
            if (inObject.empty()) return in.atEnd();
            const char c = in.peek();
            if (c == ',') {
                in.advance();
                if (inObject.back() && !memberKey()) return false;
                break;
            }
            if (c == (inObject.back() ? '}' : ']')) {
                in.advance();
                const bool object = inObject.back();
                inObject.pop_back();
                if (!(object ? handler.end_object() : handler.end_array())) return false;
                continue;
            }
            return false;
        }
    }
}

}  // namespace app::jsonscan
