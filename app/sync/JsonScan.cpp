#include "app/sync/JsonScan.h"

#include <locale.h>

#include <bit>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include "platform/data/Encoding.h"

namespace app::jsonscan {

namespace {

bool within(const char* p, const char* end, unsigned char lo, unsigned char hi) {
    if (p >= end) return false;
    const auto c = static_cast<unsigned char>(*p);
    return c >= lo && c <= hi;
}

// The C locale, whatever the program's: a JSON number's point is a point.
locale_t cLocale() {
    static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The length of the UTF-8 sequence of more than one byte at `p`, or 0 when it is none (an overlong
// form, a surrogate, past U+10FFFF, cut short).
int sequenceAt(const char* p, const char* end) {
    const auto c = static_cast<unsigned char>(*p);
    auto tail = [&](int from, int count) {
        for (int i = from; i < count; ++i)
            if (!within(p + i, end, 0x80, 0xBF)) return 0;
        return count;
    };
    if (c >= 0xC2 && c <= 0xDF) return tail(1, 2);
    if (c == 0xE0) return within(p + 1, end, 0xA0, 0xBF) ? tail(2, 3) : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return tail(1, 3);
    if (c == 0xED) return within(p + 1, end, 0x80, 0x9F) ? tail(2, 3) : 0;
    if (c == 0xF0) return within(p + 1, end, 0x90, 0xBF) ? tail(2, 4) : 0;
    if (c >= 0xF1 && c <= 0xF3) return tail(1, 4);
    if (c == 0xF4) return within(p + 1, end, 0x80, 0x8F) ? tail(2, 4) : 0;
    return 0;
}

bool isDigit(const char* p, const char* end) {
    return p < end && *p >= '0' && *p <= '9';
}

}  // namespace

Number readNumber(std::string_view text, bool whole) {
    Number n;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (whole) {
        if (text.front() == '-') {
            auto [end, error] = std::from_chars(first, last, n.integer);
            if (error == std::errc() && end == last) {
                n.kind = Number::Kind::Integer;
                return n;
            }
        } else {
            auto [end, error] = std::from_chars(first, last, n.whole);
            if (error == std::errc() && end == last) {
                n.kind = Number::Kind::Unsigned;
                return n;
            }
        }
    }
    // Rounded as strtod rounds; strtod itself for a number past the range of a double, since a
    // number too small to tell from zero reads as zero (with its sign), as it always has.
    if (auto [end, error] = std::from_chars(first, last, n.real); error == std::errc() && end == last) {
        n.kind = Number::Kind::Float;
        return n;
    }
    const std::string copy(text);
    n.real = strtod_l(copy.c_str(), nullptr, cLocale());
    n.kind = std::isfinite(n.real) ? Number::Kind::Float : Number::Kind::Refused;
    return n;
}

void Cursor::skipBom() {
    if (end_ - p_ >= 3 && static_cast<unsigned char>(p_[0]) == 0xEF &&
        static_cast<unsigned char>(p_[1]) == 0xBB && static_cast<unsigned char>(p_[2]) == 0xBF)
        p_ += 3;
}

bool Cursor::literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
        return false;
    p_ += word.size();
    return true;
}

void Cursor::skipPlainText() {
    // Eight bytes at a time while none of them ends the run: a byte is flagged below when it is a
    // control character, a quote, a backslash or part of a longer sequence (a flag can also be
    // wrong, but only in a byte more significant than a right one). The bytes from the stop on are
    // looked at one by one.
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    auto zeroByte = [](std::uint64_t w) { return (w - kOnes) & ~w & kHighs; };
    while (end_ - p_ >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p_, 8);
        const std::uint64_t flagged = (w & kHighs) | ((w - kOnes * 0x20) & ~w & kHighs) |
                                      zeroByte(w ^ (kOnes * '"')) | zeroByte(w ^ (kOnes * '\\'));
        if (flagged) {
            // The first byte of the text is the least significant on a little-endian machine.
            if constexpr (std::endian::native == std::endian::little) {
                p_ += std::countr_zero(flagged) / 8;
            } else {
                p_ += std::countl_zero(flagged) / 8;
            }
            break;
        }
        p_ += 8;
    }
    while (p_ < end_) {
        const auto c = static_cast<unsigned char>(*p_);
        if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
        ++p_;
    }
}

bool Cursor::string(std::string& out) {
    std::string_view view;
    if (!text(view, out)) return false;
    if (view.data() != out.data()) out.assign(view);
    return true;
}

bool Cursor::text(std::string_view& view, std::string& scratch) {
    ++p_;  // the opening quote
    const char* run = p_;
    bool decoded = false;  // an escape was met: the text is in `scratch`
    for (;;) {
        skipPlainText();
        if (p_ >= end_) return false;
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            if (decoded) {
                scratch.append(run, static_cast<std::size_t>(p_ - run));
                view = scratch;
            } else {
                view = std::string_view(run, static_cast<std::size_t>(p_ - run));
            }
            ++p_;
            return true;
        }
        if (c == '\\') {
            if (!decoded) scratch.clear();
            decoded = true;
            scratch.append(run, static_cast<std::size_t>(p_ - run));
            if (!escape(scratch)) return false;
            run = p_;
            continue;
        }
        if (c < 0x20) return false;
        const int length = sequenceAt(p_, end_);
        if (length == 0) return false;
        p_ += length;
    }
}

bool Cursor::hex4(unsigned& out) {
    if (end_ - p_ < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = *p_++;
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return false;
        }
        out = out * 16 + digit;
    }
    return true;
}

bool Cursor::escape(std::string& out) {
    ++p_;  // the backslash
    if (p_ >= end_) return false;
    const char c = *p_++;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
    }
    unsigned cp = 0;
    if (!hex4(cp)) return false;
    if (cp >= 0xDC00 && cp <= 0xDFFF) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
        // A high surrogate: its low one must follow at once.
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
        p_ += 2;
        unsigned low = 0;
        if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    }
    platform::appendUtf8(out, cp);
    return true;
}

bool Cursor::number(Number& out) {
    const char* start = p_;
    bool whole = true;
    if (p_ < end_ && *p_ == '-') ++p_;
    if (p_ < end_ && *p_ == '0') {
        ++p_;
    } else if (isDigit(p_, end_)) {
        while (isDigit(p_, end_)) ++p_;
    } else {
        return false;
    }
    if (p_ < end_ && *p_ == '.') {
        ++p_;
        whole = false;
        if (!isDigit(p_, end_)) return false;
        while (isDigit(p_, end_)) ++p_;
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        whole = false;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
        if (!isDigit(p_, end_)) return false;
        while (isDigit(p_, end_)) ++p_;
    }
    out = readNumber(std::string_view(start, static_cast<std::size_t>(p_ - start)), whole);
    return out.kind != Number::Kind::Refused;
}

}  // namespace app::jsonscan
