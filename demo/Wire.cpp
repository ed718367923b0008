/*
 * Converts text, bytes and dates between their in-memory and wire forms, with free functions that
 * keep no state between calls. Form text is split first and decoded afterwards, piece by piece,
 * through percentDecode. Malformed percent escapes pass through unchanged, whereas malformed
 * Base64 is rejected as a whole. The date functions rely on the C library's calendar and so on the
 * process's time zone.
 */
#include "demo/Wire.h"

#include <array>
#include <cstdio>
#include <ctime>

namespace demo {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A character's position is its six-bit value: the encoder indexes this string and the decoder
// searches it, so the order must not change.
constexpr std::string_view kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::tm localTm(int64_t epochSeconds) {
    std::time_t t = static_cast<std::time_t>(epochSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// Noon of a local day: far enough from midnight that a daylight-saving change never moves the day.
std::tm noonOf(Day day) {
    std::tm tm{};
    tm.tm_year = day.year - 1900;
    tm.tm_mon = day.month - 1;
    tm.tm_mday = day.day;
    tm.tm_hour = 12;
    // -1 lets mktime work out whether daylight-saving time applies on that day.
    tm.tm_isdst = -1;
    return tm;
}

}  // namespace

std::string percentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // An escape counts only with two hex digits after it: "%41" becomes "A", while "%4" at the
        // end or "%zz" is copied as it stands.
        if (c == '+' && plusIsSpace) {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

Fields parseFormText(std::string_view text, bool plusIsSpace) {
    Fields fields;
    size_t pos = 0;
    // pos may equal the size after a trailing "&", where substr still yields an empty pair; the
    // last step moves it one past the size and ends the loop.
    while (pos <= text.size()) {
        size_t amp = text.find('&', pos);
        if (amp == std::string_view::npos) amp = text.size();
        std::string_view pair = text.substr(pos, amp - pos);
        if (!pair.empty()) {
            // Cutting before decoding keeps an encoded "%26" or "%3D" inside its value. "a=b=c"
            // gives the value "b=c", and a bare "a" gives an empty value.
            size_t eq = pair.find('=');
            std::string_view key = pair.substr(0, eq);
            std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
            if (!key.empty())
                fields.emplace_back(percentDecode(key, plusIsSpace), percentDecode(value, plusIsSpace));
        }
        pos = amp + 1;
    }
    return fields;
}

std::optional<std::string> findField(const Fields& fields, std::string_view key) {
    // With duplicate keys the first one wins.
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return std::nullopt;
}

std::string wireText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (char c : text) {
        if (c == '\'')
            out += "@$@";
        else
            out += c;
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        // The uint8_t casts stop bytes from 0x80 up from being sign-extended over their
        // neighbours' bits.
        uint32_t v = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6) out += kBase64[(v >> s) & 63];
    }
    // One leftover byte gives two characters and "==", two give three and "=". For "M" (0x4D), v
    // is 0x4D0000, whose top sextets 19 and 16 yield "TQ==".
    if (i < bytes.size()) {
        uint32_t v = uint8_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= uint8_t(bytes[i + 1]) << 8;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        uint32_t v = 0;
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding is accepted only as the third or fourth character of the last group. It
            // still shifts v by six bits, so the first byte stays in bits 16 to 23 whatever the
            // padding.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++pad;
                v <<= 6;
                continue;
            }
            // Data after padding, as in "TQ=A", is refused.
            if (pad > 0) return std::nullopt;
            size_t idx = kBase64.find(c);
            if (idx == std::string_view::npos) return std::nullopt;
            v = (v << 6) | static_cast<uint32_t>(idx);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

std::string htmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    // One pass over the source, so the "&" of an entity just written is never escaped again.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string foldForSearch(std::string_view text) {
    // Latin-1 supplement letters U+00C0..U+00FF (two UTF-8 bytes C3 80..C3 BF) mapped to ASCII.
    static constexpr std::string_view kFold =
        "aaaaaaaceeeeiiiidnooooo*ouuuuyts"   // U+00C0..U+00DF, upper case
        "aaaaaaaceeeeiiiidnooooo/ouuuuyty";  // U+00E0..U+00FF, lower case
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0xC3 && i + 1 < text.size()) {
            unsigned char d = static_cast<unsigned char>(text[i + 1]);
            if (d >= 0x80 && d <= 0xBF) {
                // The table needs exactly 64 entries, one for each second byte. For "é" (C3 A9)
                // the index is 0x29, or 41, which is "e" in the second row.
                out += kFold[d - 0x80];
                ++i;
                continue;
            }
        }
        // C5 92 and C5 93 are the two cases of the "oe" ligature, which grows into two letters:
        // "Cœur" becomes "coeur". Other multi-byte characters are copied unchanged.
        if (c == 0xC5 && i + 1 < text.size() &&
            (uint8_t(text[i + 1]) == 0x92 || uint8_t(text[i + 1]) == 0x93)) {
            out += "oe";
            ++i;
            continue;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return out;
}

LocalNow localNow(int64_t epochSeconds) {
    std::tm tm = localTm(epochSeconds);
    return {{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}, tm.tm_wday, tm.tm_hour * 60 + tm.tm_min};
}

Day addDays(Day day, int days) {
    std::tm tm = noonOf(day);
    // mktime brings an out-of-range day back into the calendar: 30 January plus 3 is day 33, which
    // becomes 2 February. Negative offsets work the same way.
    tm.tm_mday += days;
    std::mktime(&tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

int weekdayOf(Day day) {
    std::tm tm = noonOf(day);
    // mktime fills in tm_wday; without this call it would stay 0, a Sunday, for every day.
    std::mktime(&tm);
    return tm.tm_wday;
}

std::string blankDate(Day day) {
    std::array<char, 16> buf{};
    std::snprintf(buf.data(), buf.size(), "%02d %02d %04d", day.day, day.month, day.year);
    return buf.data();
}

std::string slashDate(Day day) {
    std::array<char, 16> buf{};
    std::snprintf(buf.data(), buf.size(), "%02d/%02d/%04d", day.day, day.month, day.year);
    return buf.data();
}

}  // namespace demo
