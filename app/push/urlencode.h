#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// The entry script's `urlencode`: each line feed becomes a carriage return and a line feed, every
// byte that is not an ASCII letter, an ASCII digit or a space becomes "%XX" (upper-case
// hexadecimal), then each space becomes "+". "Rue d'Été 5" gives "Rue+d%27%C3%89t%C3%A9+5".
std::string urlencode(std::string_view text);
inline std::string urlencode(const std::string& text) {
    return urlencode(std::string_view(text));
}
inline std::string urlencode(const char* text) {
    return urlencode(std::string_view(text));
}
// An absent value stays absent.
std::optional<std::string> urlencode(const std::optional<std::string>& text);

}  // namespace app
