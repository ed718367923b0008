/*
 * Recognises addresses that carry the app-link prefix and reduces them to what may be handed to
 * the system; it also gives a web address's origin as text. Letter case is ignored when comparing,
 * but the returned target keeps its own.
 */
#include "app/city/AppLinks.h"

#include <array>
#include <cctype>

#include "platform/net/UrlOrigin.h"

namespace app {

namespace {

// Web pages and the two stores' own addresses.
constexpr std::array<std::string_view, 5> kOpenableSchemes{"http://", "https://", "market://", "itms-apps://",
                                                           "itms-appss://"};

std::string lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values, which a plain char can hold, hence the cast
    // to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    // Only the text is lowered, so every prefix passed in must already be in lower case.
    return text.size() >= prefix.size() && lower(text.substr(0, prefix.size())) == prefix;
}

}  // namespace

std::optional<std::string> appLinkTarget(std::string_view url) {
    if (!startsWithNoCase(url, kAppLinkPrefix)) return std::nullopt;
    std::string_view target = url.substr(kAppLinkPrefix.size());
    for (std::string_view scheme : kOpenableSchemes) {
        // A scheme with nothing behind it is no address.
        if (startsWithNoCase(target, scheme) && target.size() > scheme.size()) return std::string(target);
    }
    return std::nullopt;
}

std::string urlOrigin(std::string_view url) {
    const auto origin = platform::urlOrigin(url);
    return origin ? origin->text() : std::string();
}

}  // namespace app
