/*
 * Turns free text into a tel or mailto address, or into nothing when a character or the shape of
 * the text does not fit.
 */
#include "shell/kit/ContactAddresses.h"

#include <algorithm>
#include <cctype>

#include "app/kit/TextCleaning.h"
#include "shell/kit/TextFixes.h"

namespace shell {

std::optional<std::string> telAddress(std::string_view number) {
    const std::string dial = callnumber(number);
    std::string_view rest = dial;
    // Only a leading "+" is skipped for the check; it stays in the result, and a second one is
    // refused below.
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    bool digit = false;
    for (char c : rest) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c != '.' && c != '-' && c != '(' && c != ')') {
            return std::nullopt;
        }
    }
    // Separators alone, such as "(-)", pass the loop but hold no number.
    if (!digit) return std::nullopt;
    return "tel:" + dial;
}

std::optional<std::string> mailtoAddress(std::string_view mail) {
    const std::string address = app::trim(mail);
    const auto refused = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f || c == ' ' || c == '?' || c == '&' || c == ',' || c == ';';
    };
    if (std::any_of(address.begin(), address.end(), refused)) return std::nullopt;
    const std::size_t at = address.find('@');
    // This refuses "name", "@host" and "name@", and the next test refuses "a@b@c".
    if (at == std::string::npos || at == 0 || at + 1 == address.size()) return std::nullopt;
    if (address.find('@', at + 1) != std::string::npos) return std::nullopt;
    return "mailto:" + address;
}

}  // namespace shell
