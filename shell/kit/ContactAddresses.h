#pragma once

// The addresses a screen hands to the system to call a number or write a mail, built only from
// texts that are what they claim to be: a feed or server text never becomes another kind of
// address, nor a mail with a subject, body or extra recipients of its own.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// "tel:" + the number with its blanks removed (callnumber), when what remains is digits, with an
// optional leading "+" and with the separators ".", "-", "(" and ")" between them; nullopt for
// anything else (letters, other signs, no digit at all).
std::optional<std::string> telAddress(std::string_view number);

// "mailto:" + the address, blanks around it dropped, when it is one address: a non-empty name, one
// "@", a non-empty domain, and no "?", "&", ",", ";", blank or control character (line breaks)
// anywhere; nullopt otherwise.
std::optional<std::string> mailtoAddress(std::string_view mail);

}  // namespace shell
