#pragma once

// The web link of a pass event, as its detail shows and opens it.
//
// The line: "site : " and the link, whole up to 40 bytes; a longer one with a scheme and a host
// ("scheme://host/...") shows only "scheme://host"; a longer one without (no scheme, or no host
// after it) shows its first 40 bytes (never cutting a character) and "...".
//
// The address opened: a link that starts with a scheme opens as it is when it is a web address
// (http or https) and opens nothing otherwise (javascript:, file:, ...); a link without a scheme
// opens with "http://" put before it.

#include <optional>
#include <string>
#include <string_view>

namespace screens::passes {

inline constexpr std::size_t kLinkLineLimit = 40;

std::string passLinkLine(std::string_view link);
std::optional<std::string> passLinkAddress(std::string_view link);

}  // namespace screens::passes
