#pragma once

// The app links of the other editions page: addresses that the page marks, with the app-link
// prefix in front, to be opened outside the app by the system.

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The prefix the hosted page and the app share: a URL scheme followed by "://".
inline constexpr std::string_view kAppLinkPrefix = "tavelolink://";

// The address to hand to the system for an address the page is about to load: what follows the
// prefix when the address starts with it and what follows is a web (http, https) or store
// address; nullopt for anything else, a prefix standing in the middle included.
std::optional<std::string> appLinkTarget(std::string_view url);

// The origin of a web address as text (platform::urlOrigin: "https://www.example.fr", the port
// only when it is not the scheme's own); "" when it has none.
std::string urlOrigin(std::string_view url);

}  // namespace app
