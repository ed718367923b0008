// The text helpers of the screen kit. Each input is a server text (its first byte chooses a length
// limit): a cut text stays within its bytes and never splits a UTF-8 character of a valid text, a
// trimmed text has no blank at its ends, upper-casing leaves no lower-case ASCII letter, splitting
// and joining give the text back, wrapping changes blanks only, and the small fixes remove what
// they name.

#include <cstdint>

#include "app/kit/TextCleaning.h"
#include "shell/kit/TextFixes.h"
#include "shell/util.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool validUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
        i += n;
    }
    return true;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string withoutBlanks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (!isBlank(c)) out += c;
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int limit = data[0] % 64;
    const std::string_view text = fuzz::text(data + 1, size - 1);

    const std::string cut = app::ellips(text, limit);
    if (text.size() <= static_cast<std::size_t>(std::max(limit, 0))) {
        fuzz::check(cut == text, "a short text stays as it is");
    } else {
        fuzz::check(cut.size() <= static_cast<std::size_t>(limit) + 3 && cut.ends_with("..."),
                    "a long text is cut");
        if (validUtf8(text)) fuzz::check(validUtf8(cut), "a cut never splits a character", cut);
    }
    const std::string trimmed = app::trim(text);
    fuzz::check(trimmed.empty() || (!isBlank(trimmed.front()) && !isBlank(trimmed.back())), "trimmed ends");
    fuzz::check(text.find(trimmed) != std::string_view::npos, "trimming only drops the ends");
    for (const char* mode : {"up", "low"}) {
        const std::string shown = app::gsubs(text, mode, limit);
        fuzz::check(shown.size() <= std::max(text.size(), static_cast<std::size_t>(limit) + 3),
                    "a display text is no longer than the text or its limit");
        if (validUtf8(text))
            fuzz::check(validUtf8(shown), "a display text of valid UTF-8 is valid UTF-8", shown);
    }
    const std::string upper = app::upperstr(text);
    for (unsigned char c : upper) fuzz::check(!(c >= 'a' && c <= 'z'), "no lower-case ASCII letter is left");

    const std::string separator = text.size() > 2 ? std::string(text.substr(0, 1)) : ",";
    if (auto pieces = shell::util::explode(separator, text)) {
        std::string joined;
        for (std::size_t i = 0; i < pieces->size(); ++i) joined += (i ? separator : "") + (*pieces)[i];
        fuzz::check(joined == text, "exploded pieces join back into the text");
    }
    for (const auto& piece : shell::split(text, separator))
        fuzz::check(piece.find(separator) == std::string::npos, "a piece holds no separator");
    fuzz::check(shell::removebackslashn(text).find('\n') == std::string::npos, "no line feed is left");
    fuzz::check(shell::callnumber(text).find(' ') == std::string::npos, "no blank is left in a number");
    fuzz::check(shell::normalizeasnumber(text).find_first_of("AS") == std::string::npos, "no A or S is left");
    fuzz::check(withoutBlanks(shell::util::wrap(text, limit + 1)) == withoutBlanks(text),
                "wrapping changes blanks only");
    return 0;
}
