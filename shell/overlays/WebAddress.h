#pragma once

// Which addresses that come from the server or a feed the app follows: those are shown in a web
// view, or opened outside the app, only when they are web addresses.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

// The address when it is an absolute http or https address, with its scheme written in lower case
// ("HTTPS://Site" gives "https://Site"); nullopt for any other scheme (file:, javascript:, data:,
// app schemes), for an address without a scheme or without a host, and for one holding control
// characters. Blanks around the address are dropped. The scheme is read from the address's
// start, as a parser reads it, never searched for inside the text.
std::optional<std::string> webAddress(std::string_view address);

}  // namespace shell
