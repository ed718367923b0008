#include "shell/kit/ContactAddresses.h"

#include <algorithm>
#include <cctype>

#include "app/kit/TextCleaning.h"
#include "shell/kit/TextFixes.h"

namespace shell {

std::optional<std::string> telAddress(std::string_view number) {
    const std::string dial = callnumber(number);
    std::string_view rest = dial;
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    bool digit = false;
    for (char c : rest) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c != '.' && c != '-' && c != '(' && c != ')') {
            return std::nullopt;
        }
    }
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
    if (at == std::string::npos || at == 0 || at + 1 == address.size()) return std::nullopt;
    if (address.find('@', at + 1) != std::string::npos) return std::nullopt;
    return "mailto:" + address;
}

std::optional<std::string> webAddress(std::string_view address) {
    const std::string url = app::trim(address);
    const auto refused = [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    };
    if (std::any_of(url.begin(), url.end(), refused)) return std::nullopt;
    std::string scheme;
    for (char c : url.substr(0, url.find(':')))
        scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    const std::size_t host = scheme.size() + 3;
    if (url.compare(scheme.size(), 3, "://") != 0 || url.size() <= host || url[host] == '/')
        return std::nullopt;
    return url;
}

}  // namespace shell
