#pragma once

// Small text fixes: splitting, line feeds, phone numbers and merchant keys.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The pieces of the text between literal separators, in order. An empty piece at the very start
// is skipped, empty pieces between two separators count, and the rest after the last separator is
// added only when it is not empty: "a,,b" gives "a", "", "b"; ",a," gives "a". The empty text (or
// an empty separator with an empty text) gives no piece; an empty separator gives the whole text.
std::vector<std::string> split(std::string_view text, std::string_view separator);
// The text with every line feed removed (carriage returns stay).
std::string removebackslashn(std::string_view text);
// The phone number with every blank removed, ready for a "tel:" address; dots and dashes stay.
std::string callnumber(std::string_view number);
// Every "A" turned into "a" and every "S" into "s": a merchant key as the loyalty service writes
// it, in the form of `asnumber`.
std::string normalizeasnumber(std::string_view text);

}  // namespace shell
