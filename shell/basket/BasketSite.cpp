#include "shell/basket/BasketSite.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace shell {

namespace {

struct Origin {
    std::string scheme, host;
    int port = 0;
    friend bool operator==(const Origin&, const Origin&) = default;
};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The scheme, host and port of an absolute http or https address; nothing for any other text.
std::optional<Origin> originOf(std::string_view address) {
    const size_t sep = address.find("://");
    if (sep == std::string_view::npos || sep == 0) return std::nullopt;
    Origin o;
    o.scheme = lower(address.substr(0, sep));
    if (o.scheme != "http" && o.scheme != "https") return std::nullopt;
    std::string_view authority = address.substr(sep + 3);
    authority = authority.substr(0, std::min(authority.find_first_of("/?#\\"), authority.size()));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string_view host = authority, port;
    if (authority.starts_with('[')) {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(0, close + 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            port = rest.substr(1);
        }
    } else if (const size_t colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    if (host.empty()) return std::nullopt;
    for (unsigned char c : host)
        if (c <= ' ' || c == 0x7f) return std::nullopt;
    o.host = lower(host);
    if (port.empty()) {
        o.port = o.scheme == "https" ? 443 : 80;
    } else {
        if (port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return std::nullopt;
        o.port = std::stoi(std::string(port));
    }
    return o;
}

}  // namespace

std::string produitscolor(const app::EditionConfig& config) {
    const auto* style = config.section("produits");
    return style ? style->color : config.maincolor;
}

std::string basketPageAddress(const app::EditionConfig& config) {
    return config.CitySite() + "panier/?appli=true&siteV3=1";
}

std::string basketStatusAddress(const app::EditionConfig& config) {
    return config.CitySite() + "ajax/majMiniPanierAppli/?siteV3=1";
}

std::string basketAddPage(const app::EditionConfig& config) {
    return config.CitySite() + "ajax/ajoutPanier/";
}

bool isOnCitySite(const app::EditionConfig& config, std::string_view address) {
    const auto site = originOf(config.CitySite());
    const auto page = originOf(address);
    return site && page && *site == *page;
}

bool isOrderAddress(const app::EditionConfig& config, std::string_view address) {
    return address.find("commande") != std::string_view::npos && isOnCitySite(config, address);
}

}  // namespace shell
