/*
 * Works on single bytes and literal separators, each function returning new strings and leaving
 * its input alone.
 */
#include "shell/kit/TextFixes.h"

namespace shell {

std::vector<std::string> split(std::string_view text, std::string_view separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    if (separator.empty()) {
        pieces.emplace_back(text);
        return pieces;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos;
         at = text.find(separator, start)) {
        // Only a separator at position 0 is skipped, so ",,a" gives "" and "a". For ",a," the
        // start moves to 1, "a" is taken, and the start then equals the size, so nothing is added
        // at the end.
        if (at > 0 || start > 0) pieces.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    if (start < text.size()) pieces.emplace_back(text.substr(start));
    return pieces;
}

namespace {

// Dropping an ASCII byte cannot break an accented letter, since UTF-8 uses no ASCII bytes inside
// longer characters.
std::string without(std::string_view text, char dropped) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != dropped) out += c;
    return out;
}

}  // namespace

std::string removebackslashn(std::string_view text) {
    return without(text, '\n');
}

std::string callnumber(std::string_view number) {
    return without(number, ' ');
}

std::string normalizeasnumber(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c == 'A') c = 'a';
        if (c == 'S') c = 's';
    }
    return out;
}

}  // namespace shell
